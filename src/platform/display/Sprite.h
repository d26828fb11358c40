#pragma once

#include "platform/display/Container.h"
#include "platform/display/Graphics.h"

namespace melvix::platform {

/// The everyday container: it has a vector drawing beneath its children, and can be dragged.
class Sprite : public Container {
public:
    Graphics& graphics() { return _graphics; }

    /// Shows a hand while the pointer is over the sprite.
    bool buttonMode() const { return _buttonMode; }
    void setButtonMode(bool on) { _buttonMode = on; }

    /// Follows the pointer until `stopDrag`, until another sprite is dragged, or until it leaves the stage.
    /// `bounds` confines its position, in the parent's coordinates; `lockCenter` puts its origin under the pointer.
    void startDrag(bool lockCenter = false, std::optional<QRectF> bounds = std::nullopt);
    void stopDrag();

    PointerShape pointerShapeAt(QPointF local) const override;

protected:
    QRectF contentBounds() const override { return _graphics.bounds(); }
    void paintContent(Canvas& canvas) const override { _graphics.paint(canvas); }
    bool contentContains(QPointF point) const override { return _graphics.contains(point); }
    std::optional<QRectF> contentRectangle() const override { return _graphics.rectangle(); }

private:
    Graphics _graphics{*this};
    bool _buttonMode = false;
};

}  // namespace melvix::platform
