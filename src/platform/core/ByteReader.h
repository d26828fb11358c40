#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <bit>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// The one way to read bytes from outside. A read past the end gives zero or nothing, moves to the end and turns
/// `ok` false for good, so a parser may read a whole record and check once. Big-endian unless the name says otherwise.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(QByteArray bytes) : _bytes(std::move(bytes)) {}

    const QByteArray& bytes() const { return _bytes; }
    qsizetype length() const { return _bytes.size(); }
    qsizetype position() const { return _position; }
    /// Kept between 0 and the length.
    void setPosition(qsizetype position) { _position = qBound(qsizetype(0), position, length()); }
    qsizetype bytesAvailable() const { return length() - _position; }
    /// Whether `count` items of `itemSize` bytes are left: ask before allocating for a count from the data.
    bool has(qint64 count, qsizetype itemSize = 1) const { return count >= 0 && count <= bytesAvailable() / itemSize; }

    bool ok() const { return _ok; }
    /// For a parser that finds the content wrong.
    void fail() {
        _ok = false;
        _position = length();
    }
    /// Back to the first byte, with failures forgotten.
    void rewind() {
        _ok = true;
        _position = 0;
    }

    template <class T>
    T read() {
        const char* at = take(sizeof(T));
        return at ? qFromBigEndian<T>(at) : T();
    }
    template <class T>
    T readLittleEndian() {
        const char* at = take(sizeof(T));
        return at ? qFromLittleEndian<T>(at) : T();
    }

    bool readBool() { return readUint8() != 0; }
    int8_t readInt8() { return read<int8_t>(); }
    uint8_t readUint8() { return read<uint8_t>(); }
    int16_t readInt16() { return read<int16_t>(); }
    uint16_t readUint16() { return read<uint16_t>(); }
    uint32_t readUint24();
    int32_t readInt32() { return read<int32_t>(); }
    uint32_t readUint32() { return read<uint32_t>(); }
    float readFloat() { return std::bit_cast<float>(read<uint32_t>()); }
    double readDouble() { return std::bit_cast<double>(read<uint64_t>()); }

    /// Without copying; valid while the reader's bytes are unchanged.
    QByteArrayView readView(qint64 count) {
        const char* at = take(count);
        return at ? QByteArrayView(at, count) : QByteArrayView();
    }
    QByteArray readBytes(qint64 count) { return readView(count).toByteArray(); }
    QByteArray readRest() { return readBytes(bytesAvailable()); }
    void skip(qint64 count) { take(count); }
    /// UTF-8 of the given number of bytes.
    QString readUTFBytes(qint64 count) { return QString::fromUtf8(readView(count)); }
    /// UTF-8 behind its unsigned 16-bit byte count.
    QString readUTF() { return readUTFBytes(readUint16()); }

protected:
    QByteArray _bytes;
    qsizetype _position = 0;

private:
    const char* take(qint64 count) {
        if (!has(count)) {
            fail();
            return nullptr;
        }
        _position += count;
        return _bytes.constData() + _position - count;
    }

    bool _ok = true;
};

inline uint32_t ByteReader::readUint24() {
    const auto* at = reinterpret_cast<const uint8_t*>(take(3));
    return at ? at[0] << 16 | at[1] << 8 | at[2] : 0;
}

}  // namespace melvix::platform
