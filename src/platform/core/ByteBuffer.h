#pragma once

#include "platform/core/ByteReader.h"
#include "platform/core/Limits.h"

namespace melvix::platform {

/// A reader that can also write. Writing replaces the bytes at the position and grows the buffer at its end.
class ByteBuffer : public ByteReader {
public:
    static constexpr qsizetype MAX_UTF_BYTES = 65535;

    using ByteReader::ByteReader;

    template <class T>
    ByteBuffer& write(T value) {
        const T swapped = qToBigEndian(value);
        return writeBytes({reinterpret_cast<const char*>(&swapped), sizeof swapped});
    }
    template <class T>
    ByteBuffer& writeLittleEndian(T value) {
        const T swapped = qToLittleEndian(value);
        return writeBytes({reinterpret_cast<const char*>(&swapped), sizeof swapped});
    }

    ByteBuffer& writeBool(bool value) { return write<uint8_t>(value); }
    /// These keep the low bits of the value, so each serves signed and unsigned numbers.
    ByteBuffer& writeInt8(int64_t value) { return write(uint8_t(value)); }
    ByteBuffer& writeInt16(int64_t value) { return write(uint16_t(value)); }
    ByteBuffer& writeInt24(int64_t value) { return writeInt8(value >> 16).writeInt16(value); }
    ByteBuffer& writeInt32(int64_t value) { return write(uint32_t(value)); }
    ByteBuffer& writeFloat(float value) { return write(std::bit_cast<uint32_t>(value)); }
    ByteBuffer& writeDouble(double value) { return write(std::bit_cast<uint64_t>(value)); }
    ByteBuffer& writeBytes(QByteArrayView bytes);
    /// A text of more than `MAX_UTF_BYTES` is cut at a character boundary.
    ByteBuffer& writeUTF(const QString& text);

    void clear() { *this = {}; }
    /// Replaces the content by its zlib stream, with the position at the end.
    void compress();
    /// Replaces a zlib stream by its content, with the position at 0. Changes nothing when it returns false.
    bool uncompress(qsizetype maxBytes = limits::MAX_INFLATED_BYTES);
};

/// The longest start of `text` whose UTF-8 has at most `maxBytes`.
QByteArray utf8Prefix(const QString& text, qsizetype maxBytes);

}  // namespace melvix::platform
