#pragma once

#include <QColor>
#include <QRectF>
#include <QTransform>

#include "platform/core/ByteReader.h"

namespace melvix::platform::swf {

inline constexpr double TWIPS_PER_PIXEL = 20;

/// Reads the little-endian numbers, bit fields and small records of a movie. Lengths come out in pixels. Everything
/// but a bit field starts at a byte boundary. As with `ByteReader`, reading past the end gives zeros and ends `ok`.
class BitReader {
public:
    /// `bytes` must outlive the reader and the views taken from it.
    explicit BitReader(QByteArrayView bytes) : _in(QByteArray::fromRawData(bytes.data(), bytes.size())) {}

    bool ok() const { return _in.ok(); }
    void fail() { _in.fail(); }
    bool has(qint64 count, qsizetype itemSize = 1) const { return _in.has(count, itemSize); }
    qsizetype position() const { return _in.position(); }
    void align() { _bitCount = 0; }

    /// At most 32 bits.
    uint32_t bits(int count);
    int32_t signedBits(int count);
    bool flag() { return bits(1) != 0; }

    uint8_t u8() { return number<uint8_t>(); }
    uint16_t u16() { return number<uint16_t>(); }
    int16_t s16() { return number<int16_t>(); }
    uint32_t u32() { return number<uint32_t>(); }
    double fixed8() { return s16() / 256.0; }
    double fixed16() { return number<int32_t>() / 65536.0; }
    QByteArrayView view(qint64 count);
    QByteArrayView rest() { return view(_in.bytesAvailable()); }
    void skip(qint64 count) { view(count); }
    /// Up to a zero byte, which is read but not given.
    QByteArrayView string();

    QColor rgb();
    QColor rgba();
    QRectF rect();
    QTransform matrix();

private:
    template <class T>
    T number() {
        align();
        return _in.readLittleEndian<T>();
    }

    ByteReader _in;
    uint64_t _bits = 0;
    int _bitCount = 0;
};

}  // namespace melvix::platform::swf
