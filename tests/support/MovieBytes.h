#pragma once

#include <QColor>
#include <QRect>
#include <QTransform>

#include <optional>

#include "platform/core/Basics.h"

/// Writers of small SWF movies. Lengths are given in pixels.
namespace melvix::test {

/// Bit fields, and the little-endian numbers and records that start at a byte boundary.
class Bits {
public:
    Bits& bits(int count, int64_t value);
    Bits& u8(int value) { return align().bits(8, value); }
    Bits& u16(int value) { return u8(value).u8(value >> 8); }
    Bits& u32(qint64 value) { return u16(int(value & 0xFFFF)).u16(int(value >> 16)); }
    Bits& twips(double pixels) { return u16(qRound(pixels * 20)); }
    Bits& rgb(Rgb color) { return u8(qRed(color)).u8(qGreen(color)).u8(qBlue(color)); }
    Bits& rgba(Rgb color, int alpha = 255) { return rgb(color).u8(alpha); }
    Bits& rect(const QRectF& rectangle);
    Bits& matrix(const QTransform& matrix);
    /// Factors (256 is 1) and then terms, for three or for four channels.
    Bits& colors(const std::vector<int>& multiply, const std::vector<int>& add);
    Bits& add(const QByteArray& bytes);
    Bits& string(const QByteArray& text) { return add(text).u8(0); }

    operator QByteArray() const { return _bytes; }

private:
    Bits& align();

    QByteArray _bytes;
    int _freeBits = 0;
};

/// The records of a shape.
class Edges {
public:
    Edges();

    Edges& styles(int leftFill, int rightFill, int line = 0);
    /// Replaces the shape's lists of fills and lines.
    Edges& newStyles(const QByteArray& lists);
    Edges& moveTo(QPointF point);
    Edges& lineTo(QPointF point);
    Edges& curveTo(QPointF control, QPointF point);
    /// Clockwise, so its inside is on the right.
    Edges& box(const QRectF& rectangle);

    operator QByteArray() const { return Bits(_bits).bits(6, 0); }

private:
    void step(QPointF to);

    Bits _bits;
    QPointF _pen;
};

struct Placing {
    std::optional<int> character;
    std::optional<QTransform> matrix;
    QByteArray colors;
    std::optional<int> ratio;
    int clipDepth = 0;
    bool moves = false;
};

/// The tags of a movie or sprite.
class MovieBytes {
public:
    MovieBytes& tag(int code, const QByteArray& body = {});
    /// `lists` holds the counted fills and lines, in the form of the `version`.
    MovieBytes& shape(int id, const QByteArray& lists, const Edges& edges, int version = 3, int flags = 0);
    MovieBytes& box(int id, Rgb color, const QRectF& rectangle);
    MovieBytes& sprite(int id, const MovieBytes& content);
    MovieBytes& place(int depth, const Placing& placing);
    MovieBytes& remove(int depth);
    MovieBytes& showFrame();

    /// Ten frames a second.
    QByteArray file(QSize size = {100, 100}, bool compressed = false) const;

private:
    QByteArray _tags;
    int _frames = 0;
};

}  // namespace melvix::test
