#pragma once

#include <QPoint>

#include <optional>
#include <vector>

#include "lesson/file/ActionCodes.h"
#include "lesson/file/TextStyle.h"
#include "platform/core/ByteBuffer.h"
#include "platform/core/Object.h"

namespace melvix::lesson {

/// One recorded step of a teacher's board work: what was done, when, with which parameters and where.
class MouseAction : public ActionCodes {
public:
    static constexpr int MAX_IMAGE_W = 800;
    static constexpr int MAX_IMAGE_H = 600;
    static constexpr int MAX_IMAGE_SIZE = 3000;

    // The current tool style, shared by the whole process.
    static inline uint32_t LINE_SIZE = 2;
    static inline Rgb LINE_COLOR = 0;
    static inline uint32_t LINE_STYLE = 0;  ///< a `LineStyle::Kind`
    static inline uint32_t LINE_BROKE = 8;  ///< the length of a dash
    static inline uint32_t LINE_ARROW = 30;
    static inline uint32_t LINE_ALEN = 10;
    static inline uint32_t LINE_WLEN = 8;
    static inline uint32_t LINE_WHEIGH = 4;
    static inline uint32_t LINE_DPAD = 5;
    static inline Rgb FONT_COLOR = 255;
    static inline Rgb FILL_COLOR = 255;
    static inline double ALPHA = 1;
    static inline uint32_t FLYX = 30;  ///< a header value that is carried from file to file
    static inline TextStyle textFormat;

    /// Appends a stamp, in milliseconds of the lesson's clock; a negative one becomes 0.
    void setTime(double milliseconds);
    /// Hands out the stamps one by one, and then 0.
    int32_t time();
    /// The stamp that `time` would give.
    int32_t markTime() const { return _cursor < timeList.size() ? timeList[_cursor] : 0; }
    /// When the record begins, whatever has been read of it.
    int32_t firstStamp() const { return timeList.empty() ? 0 : timeList.front(); }
    /// Back to the first stamp and to the start of the payload.
    void reset();

    void addPath(int32_t px, int32_t py) { mousePath.insert(mousePath.end(), {px, py}); }
    void addPoint(int32_t value) { mousePath.push_back(value); }
    /// What lies beyond the path is 0.
    int32_t pathValue(size_t index) const { return index < mousePath.size() ? mousePath[index] : 0; }
    /// The values at `index` and after it.
    QPoint pathPoint(size_t index = 0) const { return {pathValue(index), pathValue(index + 1)}; }

    /// Writing makes the payload on first use. Numbers keep their low bits.
    void writeByte(int64_t value) { payload().writeInt8(value); }
    void writeShort(int64_t value) { payload().writeInt16(value); }
    void writeInt(int64_t value) { payload().writeInt32(value); }
    void writeUnsignedInt(int64_t value) { payload().writeInt32(value); }
    void writeFloat(double value) { payload().writeFloat(float(value)); }
    void writeUTF(const QString& text) { payload().writeUTF(text); }
    /// A `length` of 0 takes all from `offset` on.
    void writeBytes(QByteArrayView source, qsizetype offset = 0, qsizetype length = 0);
    void writeTextFormat();

    /// A value that the payload is too short for reads as 0, and leaves the position alone.
    int readByte() { return read<int8_t>(); }
    int readUnsignedByte() { return read<uint8_t>(); }
    int readShort() { return read<int16_t>(); }
    int readUnsignedShort() { return read<uint16_t>(); }
    int32_t readInt() { return read<int32_t>(); }
    uint32_t readUnsignedInt() { return read<uint32_t>(); }
    double readFload() { return std::bit_cast<float>(readUnsignedInt()); }
    QString readUTF() { return data ? data->readUTF() : QString(); }
    /// Copies to `offset` of `target`, whose position stays. A `length` of 0 takes all that is left.
    void readBytes(ByteBuffer& target, qsizetype offset = 0, qsizetype length = 0);
    /// Into `textFormat`, which a record without payload sets back to the default.
    void readTextFormat();
    qsizetype bytesAvailable() const { return data ? data->bytesAvailable() : 0; }

    QString toString() const;

    std::vector<int32_t> mousePath;  ///< a file keeps the low 16 bits of each
    std::optional<ByteBuffer> data;
    QString content;
    std::vector<int32_t> timeList;
    uint32_t action = ACTION_DRAW;
    uint32_t beloneFrame = 0;  ///< the page on which it was recorded, from 1; not stored

private:
    ByteBuffer& payload() { return data ? *data : data.emplace(); }

    template <class T>
    T read() {
        return bytesAvailable() >= qsizetype(sizeof(T)) ? data->read<T>() : T();
    }

    size_t _cursor = 0;
};

using ActionList = std::vector<Ref<MouseAction>>;

}  // namespace melvix::lesson
