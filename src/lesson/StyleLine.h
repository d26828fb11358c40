#pragma once

#include "lesson/file/LineStyle.h"
#include "platform/display/Graphics.h"

namespace melvix::lesson {

/// Decorated lines from `fp` to `tp`, appended to `g` in the line style that the caller has set. One that would have
/// more pieces than `limits::MAX_LINE_PIECES` is drawn plain.
class StyleLine {
public:
    /// Whole dashes and blanks, both `gap` long; solid when that is 0.
    static void drawLine(Graphics& g, QPointF fp, QPointF tp, uint32_t gap = 5);
    /// An arrow with barbs `alen` long at `a` degrees. Its shaft is dashed unless `type` is 0.
    static void drawALine(Graphics& g, QPointF fp, QPointF tp, int a = 30, uint32_t alen = 10, int type = 0,
                          uint32_t gap = 5);
    /// Half-waves `w` long that bulge by `h`.
    static void drawWLine(Graphics& g, QPointF fp, QPointF tp, double w = 8, double h = 4);
    /// With a copy at the distance `d`, above a line that runs to the right.
    static void drawDLine(Graphics& g, QPointF fp, QPointF tp, double d = 5);

    /// Whichever of these `style.kind` names; nothing for an unknown kind.
    static void draw(Graphics& g, QPointF fp, QPointF tp, const LineStyle& style);
};

}  // namespace melvix::lesson
