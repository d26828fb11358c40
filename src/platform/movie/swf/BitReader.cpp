/*
 * Bit fields come out of a 64-bit store, highest bit first, which is refilled from the byte reader
 * one byte at a time. The colour, rectangle and matrix records are built on those fields and on
 * whole bytes. Aligning only drops the bits left over, since whole bytes come straight from the
 * byte reader.
 */
#include "platform/movie/swf/BitReader.h"

namespace melvix::platform::swf {
namespace {

constexpr int SIZE_FIELD_BITS = 5;
constexpr double FIXED_ONE = 65536;

/// Two signed fields behind their common width.
QPointF readPair(BitReader& in) {
    const int size = int(in.bits(SIZE_FIELD_BITS));
    const double first = in.signedBits(size);
    return {first, double(in.signedBits(size))};
}

}  // namespace

uint32_t BitReader::bits(int count) {
    // Fewer than 8 bits are ever left over, so a request for 32 needs at most 39 in the store.
    // Used bits are not cleared; the mask below hides them.
    for (; _bitCount < count; _bitCount += 8) _bits = _bits << 8 | _in.readUint8();
    _bitCount -= count;
    return uint32_t(_bits >> _bitCount & ((uint64_t(1) << count) - 1));
}

int32_t BitReader::signedBits(int count) {
    // Without this, the shifts below would be by 32, which is undefined.
    if (count == 0) return 0;
    // The field's top bit moves to the sign's place and is copied down on the way back: the five
    // bits 11111 give -1.
    return int32_t(bits(count) << (32 - count)) >> (32 - count);
}

QByteArrayView BitReader::view(qint64 count) {
    align();
    return _in.readView(count);
}

QByteArrayView BitReader::string() {
    const qsizetype start = position();
    qsizetype length = 0;
    while (u8() != 0) ++length;
    // Past the end `u8` gives zero, so an unterminated string ends too.
    return QByteArrayView(_in.bytes()).sliced(start, length);
}

QColor BitReader::rgb() {
    const int red = u8(), green = u8(), blue = u8();
    return {red, green, blue};
}

QColor BitReader::rgba() {
    QColor color = rgb();
    color.setAlpha(u8());
    return color;
}

QRectF BitReader::rect() {
    align();
    const int size = int(bits(SIZE_FIELD_BITS));
    const double left = signedBits(size), right = signedBits(size), top = signedBits(size), bottom = signedBits(size);
    align();
    return {QPointF(left, top) / TWIPS_PER_PIXEL, QSizeF(right - left, bottom - top) / TWIPS_PER_PIXEL};
}

QTransform BitReader::matrix() {
    align();
    const QPointF scale = flag() ? readPair(*this) / FIXED_ONE : QPointF(1, 1);
    const QPointF skew = flag() ? readPair(*this) / FIXED_ONE : QPointF();
    const QPointF shift = readPair(*this) / TWIPS_PER_PIXEL;
    align();
    return {scale.x(), skew.x(), skew.y(), scale.y(), shift.x(), shift.y()};
}

}  // namespace melvix::platform::swf
