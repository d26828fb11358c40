/*
 * Runs at most one gesture at a time, from the press that begins it to whatever ends it. A press
 * is first checked against the object it hit and the shields, then either starts a gesture for the
 * current tool or is handed to the callback. Moves are thinned out by time before the gesture gets
 * them. A release, a change of tool, a new press and a stop all end the gesture through the same
 * method, which also undoes what the press changed in shared state.
 */
#include "recorder/tools/PointerInput.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "recorder/pictures/VideoTool.h"
#include "recorder/tools/EraserTrace.h"
#include "recorder/tools/FigureGesture.h"
#include "recorder/tools/PenTrace.h"
#include "recorder/tools/PointerTrace.h"
#include "recorder/transform/TransformTool.h"
#include "shell/controls/Control.h"

namespace melvix::recorder {
namespace {

bool isFigure(uint32_t tool) {
    return tool == MouseAction::ACTION_LINE || tool == MouseAction::ACTION_RECT || tool == MouseAction::ACTION_CIRCULAR;
}

/// What is logged when a figure's tool is chosen in the middle of a gesture that has no figure to show.
QString noFigureFor(uint32_t tool) {
    switch (tool) {
        case MouseAction::ACTION_LINE: return "直线工作模式错误，无法找到nowShower图形显示器";
        case MouseAction::ACTION_RECT: return "矩形工作模式错误，无法找到nowShower图形显示器";
        default: return "圆形工作模式错误，无法找到nowShower图形显示器";
    }
}

}  // namespace

void PointerInput::start(Stage& stage) {
    stage.on(MouseEvent::MOUSE_DOWN, this, &PointerInput::press);
    stage.on(MouseEvent::MOUSE_MOVE, this, &PointerInput::move);
    stage.on(MouseEvent::MOUSE_UP, this, &PointerInput::release);
}

void PointerInput::stop() {
    cancelCallbacks();
    // Ends without a release, so the gesture is recorded but what is pending stays.
    finishGesture();
}

void PointerInput::removeShield(const Ref<DisplayObject>& object) {
    // Shields whose object is gone are swept out on the same pass.
    std::erase_if(_shields, [&](const auto& shield) { return shield.expired() || shield.lock() == object; });
}

bool PointerInput::takesItsOwnPresses(const DisplayObject& object) const {
    const QString name = object.name();
    return dynamic_cast<const shell::Control*>(&object) || _surfaces.black.isHandle(&object) ||
           &object == _surfaces.black.closeButton.get() || &object == _surfaces.white.closeButton.get() ||
           name.contains(VideoTool::CLIP_NAME) || name.contains(TransformTool::NAME);
}

bool PointerInput::counts(const MouseEvent& press) const {
    const auto* object = dynamic_cast<const DisplayObject*>(press.target());
    // Climbs from the object that was hit to the page, so a control refuses presses on its
    // children too. A target outside the page runs out of parents and does not count.
    for (; object != _surfaces.page().get(); object = object->parent()) {
        if (!object || takesItsOwnPresses(*object)) return false;
    }
    // A shield that is destroyed, detached or hidden blocks nothing, though it may still be in the
    // list.
    return std::ranges::none_of(_shields, [&](const auto& weak) {
        const auto shield = weak.lock();
        return shield && shield->parent() && shield->visible() && shield->hitTestPoint(press.stagePosition());
    });
}

void PointerInput::press(const MouseEvent& event) {
    // If the last gesture is still open, it is recorded before a new one can replace it.
    finishGesture();
    if (!counts(event)) return;

    const uint32_t tool = RecorderSettings::workMode;
    _lastDrawTime = Clock::now();
    _pressedForRemark = tool == MouseAction::ACTION_REMARK;
    _gesture = beginGesture(tool, event.stagePosition());
    // The callback also gets presses outside the surface and figures that were refused, since both
    // leave no gesture. It must be set, as an empty `std::function` throws.
    _gesture ? skipHitTests(event) : _otherPress(event.stagePosition());
}

std::unique_ptr<Gesture> PointerInput::beginGesture(uint32_t tool, QPointF point) {
    if (_surfaces.isOutside(point, tool == MouseAction::ACTION_GUN ? _surfaces.page().get() : nullptr)) return nullptr;
    switch (tool) {
        case MouseAction::ACTION_DRAW: return std::make_unique<PenTrace>(_recording, _surfaces, point);
        case MouseAction::ACTION_BANCA:
            return std::make_unique<EraserTrace>(_recording, _surfaces, point, eraserPicture);
        case MouseAction::ACTION_GUN:
            return std::make_unique<PointerTrace>(_recording, _surfaces, point, pointerPicture);
    }
    // `recordStep` is 1 while a figure is being pulled, and another cannot begin until
    // `finishGesture` sets it back to 0.
    if (!isFigure(tool) || _fields.recordStep == 1) return nullptr;
    _fields.recordStep = 1;
    return std::make_unique<FigureGesture>(tool, _recording, _surfaces, point);
}

/// Finding what lies under the pointer goes through every drawing. A gesture has no use for the answer, unless it
/// began on something that may be waiting for its click.
void PointerInput::skipHitTests(const MouseEvent& press) {
    const EventDispatcher* target = press.target();
    const bool onGround = target == _surfaces.page().get() || target == _surfaces.black.picture.get() ||
                          target == _surfaces.white.picture.get();
    // If the children are already out of reach, they are left so, and `_untested` stays empty.
    // Otherwise the end of the gesture would switch on what it had not switched off.
    if (!onGround || !_surfaces.page()->mouseChildren()) return;
    _untested = _surfaces.page();
    _untested->setMouseChildren(false);
}

void PointerInput::move(const MouseEvent& event) {
    if (!_gesture) return;
    if (const uint32_t tool = RecorderSettings::workMode; tool != _gesture->code()) {
        const bool hasNoShape = _gesture->code() != MouseAction::ACTION_DRAW && !isFigure(_gesture->code());
        if (hasNoShape && isFigure(tool)) debugLog("MouseActionRecoder", noFigureFor(tool));
        return finishGesture();
    }
    // The time advances by one interval, not to now, so a late move leaves credit for the next.
    // With a rate of 40 and a press at 1000, a move at 1095 passes and sets 1040, one at 1096
    // passes and sets 1080, and one at 1097 is skipped.
    if (Clock::now() - _lastDrawTime < _fields.drawRate) return;
    _lastDrawTime += _fields.drawRate;
    _gesture->move(event);
}

void PointerInput::release(const MouseEvent& event) {
    const uint32_t tool = RecorderSettings::workMode;
    // The flag is cleared whatever the tool is now, so it cannot carry over to a later release.
    if (std::exchange(_pressedForRemark, false) && tool == MouseAction::ACTION_REMARK) _recording.dropPending();
    finishGesture(_gesture && _gesture->code() == tool ? &event : nullptr);
}

void PointerInput::finishGesture(const MouseEvent* release) {
    // Taken out of the member first, so that a nested call finds no gesture and cannot record it
    // twice.
    const auto gesture = std::exchange(_gesture, nullptr);
    if (!gesture) return;
    if (const auto page = std::exchange(_untested, nullptr)) page->setMouseChildren(true);
    if (isFigure(gesture->code())) _fields.recordStep = 0;
    // Otherwise a change of tool has ended it, and what is pending is the new tool's.
    if (release) _recording.dropPending();
    gesture->finish(release);
}

}  // namespace melvix::recorder
