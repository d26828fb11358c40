/*
 * Passes dragging on to the stage's input router, so that starting or stopping a drag has no
 * effect while the sprite is off the stage.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Stage.h"
#include "platform/display/input/InputRouter.h"

namespace melvix::platform {

void Sprite::startDrag(bool lockCenter, std::optional<QRectF> bounds) {
    if (stage()) stage()->input().startDrag(refOf(this), lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (stage()) stage()->input().stopDrag(this);
}

PointerShape Sprite::pointerShapeAt(QPointF) const {
    return _buttonMode ? PointerShape::Hand : PointerShape::Arrow;
}

}  // namespace melvix::platform
