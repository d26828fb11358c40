#pragma once

#include <QString>

#include <optional>

#include "platform/core/Basics.h"
#include "platform/core/ByteBuffer.h"

namespace melvix::classroom {

/// The notice of one shared file. The windows that list it hold the same record.
struct TempMsgData {
    static constexpr int TYPE_STRING = 0;  ///< a plain message, without a file
    static constexpr int TYPE_IMAGE = 1;
    static constexpr int TYPE_TEXT = 2;
    static constexpr int TYPE_BINARY = 3;

    /// The kind of a file by its extension with the dot. Capitals count, and any piece of a known extension matches.
    static int checkType(const std::optional<QString>& ext) {
        if (!ext) return TYPE_BINARY;
        if (QString(".jpg.png.gif").contains(*ext)) return TYPE_IMAGE;
        if (QString(".txt").contains(*ext)) return TYPE_TEXT;
        return QString(".string").contains(*ext) ? TYPE_STRING : TYPE_BINARY;
    }

    /// With the same `id`, and the part of `data` that has not been read.
    Ref<TempMsgData> clone() const {
        const auto copy = std::make_shared<TempMsgData>();
        *copy = *this;
        if (data) copy->data = ByteBuffer(data->bytes().mid(data->position()));
        return copy;
    }

    int id = int(nextId()++);
    uint32_t uid = 0;
    QString nickName;
    int type = TYPE_STRING;
    QString fileName;
    QString path;                    ///< the file's URL
    bool isload = false;             ///< one of its links has been used
    std::optional<ByteBuffer> data;  ///< the file, once it has been previewed

private:
    static uint32_t& nextId() {
        static uint32_t counter = 0;
        return counter;
    }
};

}  // namespace melvix::classroom
