#pragma once

#include <span>

#include "platform/movie/swf/Drawing.h"

namespace melvix::platform::swf {

/// In twips, which are whole numbers, so that ends meet exactly.
struct Edge {
    QPoint from;
    QPoint control;  ///< halfway for a straight edge
    QPoint to;
    bool curved = false;
    uint16_t leftFill = 0;
    uint16_t rightFill = 0;
    uint16_t line = 0;
};

/// Edges that share one set of styles. The file gives them in any order, each with the fills on its two sides; here
/// they are put together into the closed contours of each fill.
struct Outline {
    Styles styles;
    std::vector<Edge> edges;

    /// Adds the areas and then the lines.
    void drawInto(Drawing& drawing, Qt::FillRule rule = Qt::OddEvenFill) const;
    /// Everything that any fill covers, as for a glyph.
    QPainterPath silhouette() const;
};

}  // namespace melvix::platform::swf
