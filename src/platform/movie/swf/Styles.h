#pragma once

#include <QBrush>
#include <QPen>

#include "platform/movie/swf/Tag.h"

namespace melvix::platform::swf {

struct FillStyle {
    enum class Kind { Solid, Linear, Radial, Bitmap };
    struct Stop {
        double position;
        QColor color;
    };

    Kind kind = Kind::Solid;
    QColor color = Qt::transparent;
    QTransform matrix;  ///< from the gradient's square or the bitmap's pixels to the shape
    std::vector<Stop> stops;
    QGradient::Spread spread = QGradient::PadSpread;
    bool linearLight = false;
    double focus = 0;
    CharacterId bitmap = 0;
    bool repeats = false;
    bool smooth = true;

    /// For every kind but a bitmap.
    QBrush brush() const;
    /// False for a bitmap, whose pixels are not known here.
    bool opaque() const;
};

struct LineStyle {
    double width = 0;
    FillStyle fill;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    double miterLimit = 3;
    bool scales = true;
    bool closes = true;  ///< a line that ends where it began is joined there
};

/// The styles that the edges of a shape refer to, counting from 1.
struct Styles {
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;

    /// Reads both lists in the form of the given defining tag. Those of a morph come out blended by `ratio`.
    static Styles read(BitReader& in, TagCode form, double ratio = 0);
};

}  // namespace melvix::platform::swf
