#pragma once

#include <optional>

#include "platform/core/ByteBuffer.h"
#include "platform/media/play/Spool.h"
#include "platform/rtmp/wire/RtmpMessage.h"

namespace melvix::platform {

/// A queue of media messages, each with its time in the stream, that takes little memory however long it grows.
class MessageSpool {
public:
    struct Entry {
        RtmpMessage message;
        double time;
    };

    /// False when it is full.
    [[nodiscard]] bool push(const RtmpMessage& message, double time) {
        ByteBuffer record;
        record.write(uint8_t(message.type)).writeDouble(time).writeInt32(message.payload.size());
        return _spool.append(record.writeBytes(message.payload).bytes());
    }

    std::optional<Entry> pop() {
        ByteReader head(_spool.read(_front, HEAD_BYTES));
        Entry entry{{.type = RtmpMessage::Type(head.readUint8())}, head.readDouble()};
        const uint32_t length = head.readUint32();
        if (!head.ok()) return {};

        entry.message.payload = _spool.read(_front + HEAD_BYTES, length);
        _front += HEAD_BYTES + length;
        if (_front >= _spool.size()) clear();
        return entry;
    }

    void clear() {
        _spool.clear();
        _front = 0;
    }

private:
    static constexpr qint64 HEAD_BYTES = sizeof(uint8_t) + sizeof(double) + sizeof(uint32_t);

    Spool _spool;
    qint64 _front = 0;
};

}  // namespace melvix::platform
