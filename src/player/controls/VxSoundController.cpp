/*
 * Draws a volume control and lets the pointer set it. A press takes the volume at once and follows
 * the pointer until it is released or leaves the control; only then does `UPDATE_SOUND` go out,
 * while `v` and the line change all along.
 */
#include "player/controls/VxSoundController.h"

#include "platform/core/Numbers.h"
#include "platform/display/input/InputEvents.h"
#include "player/controls/Look.h"

namespace melvix::player {
namespace {

constexpr double WIDTH = 77;
constexpr QRectF LINE{28, (look::BAR_HEIGHT - look::TRACK_THICKNESS) / 2, 44, look::TRACK_THICKNESS};

void drawLoudspeaker(Graphics& graphics) {
    graphics.beginFill(look::ICON).moveTo(5, 15).lineTo(10, 15).lineTo(16, 10);
    graphics.lineTo(16, 27).lineTo(10, 22).lineTo(5, 22).endFill();
    graphics.lineStyle(look::STROKE, look::ICON).moveTo(20, 14).curveTo(24, 18.5, 20, 23).noLine();
}

}  // namespace

VxSoundController::VxSoundController() {
    setButtonMode(true);
    // A transparent fill, so that the gaps around the icon and the line take the pointer too.
    graphics().beginFill(0, 0).drawRect(0, 0, WIDTH, look::BAR_HEIGHT);
    graphics().beginFill(look::TRACK).drawRoundRect(LINE.x(), LINE.y(), LINE.width(), LINE.height(), LINE.height());
    drawLoudspeaker(graphics());

    line->graphics().beginFill(look::ACCENT).drawRoundRect(0, 0, LINE.width(), LINE.height(), LINE.height());
    addChild(line)->setPosition(LINE.topLeft());
    // Otherwise the pointer crossing the line's edge could send MOUSE_OUT and end the adjusting.
    line->setMouseEnabled(false);
    // Measured at full scale, since `update` shrinks the line afterwards.
    w = line->width();
    on(MouseEvent::MOUSE_DOWN, this, &VxSoundController::beginAdjusting);
}

void VxSoundController::update() {
    // The line starts at 28 and is 44 wide, so a pointer at 50 gives 0.5; one over the loudspeaker
    // gives 0.
    v = std::clamp((toInt32(mouseX()) - line->x()) / w, 0.0, 1.0);
    line->setScaleX(v);
}

void VxSoundController::beginAdjusting() {
    update();
    on(MouseEvent::MOUSE_MOVE, this, &VxSoundController::update);
    for (const auto end : {MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_UP})
        on(end, this, &VxSoundController::endAdjusting);
}

void VxSoundController::endAdjusting() {
    // Whichever end comes first removes the other as well, or a later MOUSE_OUT would report a
    // second end.
    for (const auto type : {MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_UP}) off(type, this);
    dispatch(UPDATE_SOUND);
}

}  // namespace melvix::player
