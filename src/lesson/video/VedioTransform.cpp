/*
 * Draws a frame around a clip and turns pointer gestures into moves and resizes of it. A press on
 * the clip starts a drag, while a press on a handle records its cell, by which later pointer moves
 * resize the clip. The release names the gesture in Evts before it dispatches CHANGE. The
 * listeners on stage and clip share one owner object, so that they are renewed together when
 * either changes.
 */
#include "lesson/video/VedioTransform.h"

#include "lesson/video/MyVideo.h"
#include "lesson/video/VideoController.h"
#include "platform/display/Stage.h"

namespace melvix::lesson {
namespace {

constexpr double HANDLE_SIDE = 12;
constexpr Rgb COLOR = 0xCCCCCC;
constexpr double LEAST_PICTURE_SIDE = 2 * HANDLE_SIDE;
constexpr int NEAR = 0;
constexpr int FAR = 2;
constexpr std::array<QPoint, 8> CELLS{{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}};

/// How much a side grows when the handle in that column or row is dragged by `delta`.
double growth(int place, double delta, double side) {
    const double wanted = place == NEAR ? -delta : place == FAR ? delta : 0;
    // A side shrinks no further than 24: from 40 it can lose 16 at most, so a wanted -30 becomes
    // -16. A side already under 24 gets a bound of 0 and can only grow.
    return std::max(wanted, std::min(0.0, LEAST_PICTURE_SIDE - side));
}

bool hits(const Event& event, const Container* container) {
    return container && container->contains(dynamic_cast<DisplayObject*>(event.target()));
}

}  // namespace

VedioTransform::VedioTransform(MyVideo* target) {
    // The handles must exist before setTarget, because redraw places the children by index in the
    // order of CELLS.
    for (const QPoint cell : CELLS) addHandle(cell);
    setTarget(target);
    on(Event::ADDED_TO_STAGE, this, &VedioTransform::watch);
    on(Event::REMOVED_FROM_STAGE, this, [this] { _watch.cancelCallbacks(); });
}

void VedioTransform::addHandle(QPoint cell) {
    const auto handle = emplaceChild<Sprite>();
    handle->setName(QString("%1_%2").arg(cell.x()).arg(cell.y()));
    handle->graphics().lineStyle(1, 0).beginFill(COLOR).drawRect(0, 0, HANDLE_SIDE, HANDLE_SIDE).endFill();
    handle->on(MouseEvent::MOUSE_DOWN, this, [this, cell](const MouseEvent& event) {
        _handle = cell;
        _pointer = globalToLocal(event.stagePosition());
    });
}

void VedioTransform::setTarget(MyVideo* target) {
    _target = target;
    _targetLife = target ? target->lifeline() : Lifeline();
    redraw();
    watch();
}

void VedioTransform::watch() {
    // The old listeners go first, or a second call would have each gesture handled twice. Off the
    // stage nothing is registered; ADDED_TO_STAGE calls this again.
    _watch.cancelCallbacks();
    if (!stage() || !target()) return;
    stage()->on(MouseEvent::MOUSE_MOVE, &_watch, [this](const MouseEvent& event) { pointerMoved(event); });
    stage()->on(MouseEvent::MOUSE_UP, &_watch, [this](const MouseEvent& event) { pointerReleased(event); });
    target()->on(MouseEvent::MOUSE_DOWN, &_watch, [this](const MouseEvent& event) { targetPressed(event); });
}

void VedioTransform::redraw() {
    if (!target()) return;
    const QSizeF picture = target()->getScaleSize();
    const QSizeF band = picture + QSizeF(2 * HANDLE_SIDE, 2 * HANDLE_SIDE);
    graphics().clear().beginFill(COLOR, 0.2).drawRect(-HANDLE_SIDE, -HANDLE_SIDE, band.width(), band.height());
    graphics().drawRect(0, 0, picture.width(), picture.height()).endFill();

    // For a picture 100 wide the step is 56, which puts the handles at x -12, 44 and 100: outside
    // the left edge, centred, and outside the right edge.
    const double stepX = std::trunc((picture.width() + HANDLE_SIDE) / 2);
    const double stepY = std::trunc((picture.height() + HANDLE_SIDE) / 2);
    for (int index = 0; const QPoint cell : CELLS) {
        getChildAt(index++)->setPosition(cell.x() * stepX - HANDLE_SIDE, cell.y() * stepY - HANDLE_SIDE);
    }
}

void VedioTransform::targetPressed(const MouseEvent& event) {
    // The frame is a child of the clip, so presses on it arrive here too. The band itself may drag
    // the clip, but a handle inside it must not.
    const bool onHandle = event.target() != this && hits(event, this);
    if (onHandle) return;
    target()->startDrag();
    _pressedAt = event.stagePosition();
}

void VedioTransform::pointerMoved(const MouseEvent& event) {
    if (!_handle || !target()) return;
    const QPointF delta = globalToLocal(event.stagePosition()) - _pointer;
    const QSizeF size = target()->getScaleSize();
    const double wider = growth(_handle->x(), delta.x(), size.width());
    const double higher = growth(_handle->y(), delta.y(), size.height());
    // Growth at the near edge also moves the clip back, so that the far edge stays put: at x 50
    // and 100 wide, 10 more on the left gives x 40 and width 110, still ending at 150.
    target()->setPosition(target()->position() -
                          QPointF(_handle->x() == NEAR ? wider : 0, _handle->y() == NEAR ? higher : 0));
    target()->setScaleSize(size.width() + wider, size.height() + higher);
    // Converted anew, because the frame has moved along with the clip and the earlier local point
    // no longer fits.
    _pointer = globalToLocal(event.stagePosition());
    redraw();
}

void VedioTransform::pointerReleased(const MouseEvent& event) {
    if (!target()) return;
    target()->stopDrag();
    if (hits(event, target()->control().get())) return;

    Evts = event.stagePosition() == _pressedAt ? "pause" : _handle ? "scale" : "move";
    _handle.reset();
    dispatch(Event::CHANGE);
}

void VedioTransform::dispose() {
    cancelCallbacks();
    // Without a target, watch only removes the listeners held by _watch.
    setTarget(nullptr);
    removeFromParent();
}

}  // namespace melvix::lesson
