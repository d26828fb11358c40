/*
 * Builds SWF files in memory, from single bits up to a whole movie. Bits packs fields and records,
 * Edges uses it for the outline of a shape, and MovieBytes wraps such bodies in tags and appends
 * them in call order. The file header is written last, since it needs the frame count and the
 * length of all the tags.
 */
#include "support/MovieBytes.h"

#include "platform/core/Zlib.h"

namespace melvix::test {
namespace {

constexpr int FIELD_BITS = 28;
// The widest step an edge record can state: its four-bit width field holds the width less 2, here
// 15. Signed, 17 bits reach 65,535 twips, about 3,276 pixels a step.
constexpr int STEP_BITS = 17;
constexpr int INDEX_BITS = 4;
constexpr int TWIPS = 20;

}  // namespace

// Writes the highest bit first, and negative values in two's complement. On an empty buffer,
// bits(5, 28) gives 11100, so the byte is 0xE0 with three bits free for the next call.
Bits& Bits::bits(int count, int64_t value) {
    while (count-- > 0) {
        if (_freeBits == 0) _bytes.append('\0'), _freeBits = 8;
        _bytes.back() |= char((value >> count & 1) << --_freeBits);
    }
    return *this;
}

// Only forgets the free bits, which stay zero in the last byte; the next write then starts a new
// one.
Bits& Bits::align() {
    _freeBits = 0;
    return *this;
}

// Aligning afterwards matters: free bits left from before would otherwise be filled into the last
// byte of the added data.
Bits& Bits::add(const QByteArray& bytes) {
    _bytes += bytes;
    return align();
}

Bits& Bits::rect(const QRectF& rectangle) {
    align().bits(5, FIELD_BITS);
    // The format wants both x values before the y values. A side at 100 pixels is written as 2000
    // twips.
    for (const double side : {rectangle.left(), rectangle.right(), rectangle.top(), rectangle.bottom()}) {
        bits(FIELD_BITS, qRound(side * TWIPS));
    }
    return align();
}

Bits& Bits::matrix(const QTransform& matrix) {
    const auto pair = [this](double first, double second, int unit) {
        bits(5, FIELD_BITS).bits(FIELD_BITS, qRound(first * unit)).bits(FIELD_BITS, qRound(second * unit));
    };
    // Scale and rotation each follow a flag bit and are 16.16 fixed point, so 1.0 becomes 65,536.
    // The translation has no flag and is in twips.
    align().bits(1, 1);
    pair(matrix.m11(), matrix.m22(), 0x10000);
    bits(1, 1);
    pair(matrix.m12(), matrix.m21(), 0x10000);
    pair(matrix.dx(), matrix.dy(), TWIPS);
    return align();
}

Bits& Bits::colors(const std::vector<int>& multiply, const std::vector<int>& add) {
    constexpr int TERM_BITS = 11;
    // The flag for terms comes before the flag for factors, yet the factors are written first.
    // Eleven signed bits hold -1024 to 1023.
    align().bits(1, !add.empty()).bits(1, !multiply.empty()).bits(4, TERM_BITS);
    for (const int factor : multiply) bits(TERM_BITS, factor);
    for (const int term : add) bits(TERM_BITS, term);
    return align();
}

Edges::Edges() {
    _bits.bits(4, INDEX_BITS).bits(4, INDEX_BITS);
}

Edges& Edges::styles(int leftFill, int rightFill, int line) {
    _bits.bits(6, 0b001110).bits(INDEX_BITS, leftFill).bits(INDEX_BITS, rightFill).bits(INDEX_BITS, line);
    return *this;
}

Edges& Edges::newStyles(const QByteArray& lists) {
    _bits.bits(6, 0b010000).add(lists).bits(4, INDEX_BITS).bits(4, INDEX_BITS);
    return *this;
}

Edges& Edges::moveTo(QPointF point) {
    _bits.bits(6, 0b000001).bits(5, STEP_BITS);
    // A move is measured from the shape's origin and not from the pen, so the pen is reset for
    // step to write the absolute position.
    _pen = {};
    step(point);
    return *this;
}

Edges& Edges::lineTo(QPointF point) {
    _bits.bits(2, 0b11).bits(4, STEP_BITS - 2);
    const QPoint change = ((point - _pen) * TWIPS).toPoint();
    if (change.x() != 0 && change.y() != 0) {
        _bits.bits(1, 1);
        step(point);
    } else {
        _bits.bits(1, 0).bits(1, change.x() == 0).bits(STEP_BITS, change.x() + change.y());
        _pen = point;
    }
    return *this;
}

Edges& Edges::curveTo(QPointF control, QPointF point) {
    _bits.bits(2, 0b10).bits(4, STEP_BITS - 2);
    step(control);
    step(point);
    return *this;
}

Edges& Edges::box(const QRectF& rectangle) {
    moveTo(rectangle.topLeft()).lineTo(rectangle.topRight()).lineTo(rectangle.bottomRight());
    return lineTo(rectangle.bottomLeft()).lineTo(rectangle.topLeft());
}

void Edges::step(QPointF to) {
    const QPoint change = ((to - _pen) * TWIPS).toPoint();
    _pen = to;
    _bits.bits(STEP_BITS, change.x()).bits(STEP_BITS, change.y());
}

MovieBytes& MovieBytes::tag(int code, const QByteArray& body) {
    // A length of 63 in the low six bits says that a 32-bit length follows, so a body of exactly
    // 63 bytes already needs the long form. A tag of code 1 without a body is 1 << 6 = 64, the
    // bytes 40 00.
    constexpr qsizetype LONG_LENGTH = 63;
    _tags += Bits().u16(code << 6 | int(std::min(body.size(), LONG_LENGTH)));
    if (body.size() >= LONG_LENGTH) _tags += Bits().u32(body.size());
    _tags += body;
    return *this;
}

// The version picks the tag code and must be 1 to 4. The bounds are always 100 by 100 pixels,
// whatever the edges cover.
MovieBytes& MovieBytes::shape(int id, const QByteArray& lists, const Edges& edges, int version, int flags) {
    constexpr int CODES[] = {2, 22, 32, 83};
    Bits body = Bits().u16(id).rect({0, 0, 100, 100});
    if (version == 4) body.rect({0, 0, 100, 100}).u8(flags);
    return tag(CODES[version - 1], body.add(lists).add(edges));
}

MovieBytes& MovieBytes::box(int id, Rgb color, const QRectF& rectangle) {
    // One solid fill and no lines. The fill is set on the right, where the inside of a clockwise
    // box lies.
    return shape(id, Bits().u8(1).u8(0).rgba(color).u8(0), Edges().styles(0, 1).box(rectangle));
}

MovieBytes& MovieBytes::sprite(int id, const MovieBytes& content) {
    return tag(39, Bits().u16(id).u16(content._frames).add(content._tags).u16(0));
}

MovieBytes& MovieBytes::place(int depth, const Placing& placing) {
    Bits body;
    // Eight flags, highest first, announce the fields that follow in fixed order. A character and
    // a matrix alone give 00000110. A ratio of 0 is still written, while a clip depth of 0 means
    // none.
    body.bits(2, placing.clipDepth != 0).bits(2, placing.ratio.has_value()).bits(1, !placing.colors.isEmpty());
    body.bits(1, placing.matrix.has_value()).bits(1, placing.character.has_value()).bits(1, placing.moves).u16(depth);
    if (placing.character) body.u16(*placing.character);
    if (placing.matrix) body.matrix(*placing.matrix);
    body.add(placing.colors);
    if (placing.ratio) body.u16(*placing.ratio);
    if (placing.clipDepth != 0) body.u16(placing.clipDepth);
    return tag(26, body);
}

MovieBytes& MovieBytes::remove(int depth) {
    return tag(28, Bits().u16(depth));
}

MovieBytes& MovieBytes::showFrame() {
    ++_frames;
    return tag(1);
}

QByteArray MovieBytes::file(QSize size, bool compressed) const {
    // The rate is 8.8 fixed point with the low byte first, and the last u16 is the end tag.
    const QByteArray body = Bits().rect(QRect({}, size)).u8(0).u8(10).u16(_frames).add(_tags).u16(0);
    // The stated length is that of the uncompressed file, 8 bytes of signature, version and length
    // included, even when the body is compressed. An empty movie of 100 by 100 pixels has a body
    // of 21 bytes and states 29.
    return Bits()
        .add(compressed ? "CWS" : "FWS")
        .u8(10)
        .u32(body.size() + 8)
        .add(compressed ? zlibCompress(body) : body);
}

}  // namespace melvix::test
