/*
 * Answers a display object's questions of bounds, painting and hit testing from the one vector
 * drawing it owns.
 */
#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace melvix::platform {

/// A vector drawing without children.
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return _graphics; }

protected:
    QRectF contentBounds() const override { return _graphics.bounds(); }
    void paintContent(Canvas& canvas) const override { _graphics.paint(canvas); }
    bool contentContains(QPointF point) const override { return _graphics.contains(point); }
    std::optional<QRectF> contentRectangle() const override { return _graphics.rectangle(); }

private:
    // Keeps a reference to this shape as its owner, so the two must live and die together.
    Graphics _graphics{*this};
};

}  // namespace melvix::platform
