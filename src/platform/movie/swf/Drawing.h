#pragma once

#include <QPainterPath>

#include "platform/movie/swf/Styles.h"

namespace melvix::platform::swf {

/// One area or line, ready to be painted.
struct Figure {
    /// A bitmap is named, not held, so that its pixels can leave the cache.
    struct Texture {
        CharacterId bitmap;
        QTransform matrix;
        bool repeats;
        bool smooth;
    };

    QPainterPath path;
    QBrush brush;
    QTransform transform;
    std::optional<QPen> pen;  ///< for a line
    std::optional<Texture> texture;
    /// The borders that an area shares with opaque areas painted after it. Two smoothed edges do not add up to a full
    /// pixel, so the area is widened there, or the ground would show through.
    QPainterPath seams;
    double length = 0;  ///< of the path, roughly; `Drawing::add` measures it

    /// With the width of a line.
    QRectF bounds() const;

    static Figure of(const FillStyle& style, const QPainterPath& path);
    static Figure of(const LineStyle& style, const QPainterPath& path);
};

/// What shapes, morphs and texts all come down to: figures in painting order.
class Drawing {
public:
    /// Does nothing once the drawing is `full`.
    void add(Figure figure);
    /// Counts the work of reading, which need not lead to any figure.
    void addBytesRead(qsizetype count);
    bool full() const;

    const std::vector<Figure>& figures() const { return _figures; }
    QRectF bounds() const { return _bounds; }
    /// The work of reading and painting it, in path points.
    qint64 weight() const { return _weight; }

    /// Nothing shows outside this rectangle.
    const std::optional<QRectF>& clip() const { return _clip; }
    void clipTo(const QRectF& rectangle) { _clip = _bounds = rectangle; }

private:
    std::vector<Figure> _figures;
    QRectF _bounds;
    std::optional<QRectF> _clip;
    qint64 _weight = 0;
};

}  // namespace melvix::platform::swf
