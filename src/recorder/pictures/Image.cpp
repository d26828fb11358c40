/*
 * Lets fingers or else the mouse move a picture, and writes to its record where that leaves it.
 * The first arrival on the stage hooks up one kind of input, and its handlers share one owner, so
 * closing drops them together. The work mode is checked at each event, not when hooking up.
 */
#include "recorder/pictures/Image.h"

#include <QtMath>

namespace melvix::recorder {
namespace {

bool inMoveMode() {
    return RecorderSettings::workMode == MouseAction::ACTION_MOVE;
}

}  // namespace

Image::Image(bool isTouch) : _isTouch(isTouch) {
    on(Event::ADDED_TO_STAGE, this, [this] {
        off(Event::ADDED_TO_STAGE, this);
        moveOpen();
    });
}

void Image::insertChild(Ref<DisplayObject> child, int index) {
    if (child) child->setPosition(-child->width() / 2, -child->height() / 2);
    PictureHolder::insertChild(std::move(child), index);
}

void Image::setAction(Ref<MouseAction> action) {
    adopt(std::move(action));
    updata();
}

void Image::moveOpen() {
    // Closing first keeps a second call from registering the handlers twice.
    moveClose();
    if (_isTouch) {
        _gesture.setTarget(this);
        _gesture.on(TransformGesture::CHANGED, &_moving, [this] { followGesture(); });
        _gesture.on(TransformGesture::ENDED, &_moving, [this] { updata(); });
        return;
    }
    on(MouseEvent::MOUSE_DOWN, &_moving, [this] {
        if (inMoveMode()) startDrag();
    });
    on(MouseEvent::MOUSE_UP, &_moving, [this] {
        stopDrag();
        updata();
    });
}

void Image::moveClose() {
    _gesture.setTarget(nullptr);
    _moving.cancelCallbacks();
    stopDrag();
}

void Image::followGesture() {
    if (!inMoveMode()) return;
    if (_gesture.scale() != 1 && scaleX() > 0) {
        // The limits hold for the resulting scale, not for the step: at scale 20, a spread by 2 is
        // cut to about 1.638, which ends at 32.767. A scale of 0 or less would spoil these bounds,
        // hence the test above.
        const double factor = std::clamp(_gesture.scale(), LEAST_SCALE / scaleX(), MOST_SCALE / scaleX());
        const QPointF fixed = matrix().map(QPointF(factor, factor));
        setScale(scaleX() * factor, scaleY() * factor);
        setPosition(fixed + (position() - fixed) * factor);
    }
    setRotation(rotation() + qRadiansToDegrees(_gesture.rotation()));
    setPosition(x() + _gesture.offsetX(), y() + _gesture.offsetY());
    updata();
}

}  // namespace melvix::recorder
