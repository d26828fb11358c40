/*
 * Draws a track with a movable handle and turns a drag of that handle into a percentage. Once on
 * the stage, the bar notes where the handle starts and listens for a press; the press starts the
 * drag, and the release stores the value and announces it. `_seeking` is set between the two and
 * keeps `setValue` from moving the handle.
 */
#include "player/controls/VxProgressBar.h"

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/input/InputEvents.h"

namespace melvix::player {
namespace {

constexpr double TRACK_Y = 12;
/// How far the bar's own drag reaches. The player drags the handle itself, over the whole track.
constexpr double DRAG_WIDTH = 540;

void drawTrack(Graphics& graphics, Rgb color, double length) {
    constexpr double thickness = look::TRACK_THICKNESS;
    graphics.beginFill(color);
    graphics.drawRoundRect(VxProgressBar::TRACK_START, TRACK_Y - thickness / 2, length, thickness, thickness);
}

}  // namespace

VxProgressBar::VxProgressBar() {
    graphics().beginFill(look::BAR).drawRect(0, 0, TRACK_LENGTH + 2 * TRACK_START, look::BAR_HEIGHT);
    drawTrack(graphics(), look::TRACK, TRACK_LENGTH);
    for (int percent = 1; percent <= FRAMES; ++percent) {
        const auto played = make<Shape>();
        // Frame 25 draws 700 * 25 / 100 = 175 of the track.
        drawTrack(played->graphics(), look::ACCENT, TRACK_LENGTH * percent / FRAMES);
        addFrame(played);
    }
    addChild(bar)->setPosition(TRACK_START, TRACK_Y);
    on(Event::ADDED_TO_STAGE, this, &VxProgressBar::arrive);
}

void VxProgressBar::setValue(double value) {
    _value = value;
    if (!_seeking) bar->setX((DRAG_WIDTH - _start.x()) * value / 100);
}

void VxProgressBar::arrive() {
    // Heard once only, so a later return to the stage neither moves `_start` nor adds a second
    // press listener.
    off(Event::ADDED_TO_STAGE, this);
    _start = bar->position();
    // Before any other listener, whose drag then replaces this one.
    bar->on(MouseEvent::MOUSE_DOWN, this, &VxProgressBar::beginDrag, {.priority = 1});
}

void VxProgressBar::beginDrag() {
    _seeking = true;
    // On the stage, because the pointer may be off the handle when it is released.
    stage()->on(MouseEvent::MOUSE_UP, this, &VxProgressBar::endDrag);
    bar->startDrag(false, QRectF(_start, QSizeF(DRAG_WIDTH, 0)));
}

void VxProgressBar::endDrag() {
    if (!stage()) return;
    stage()->off(MouseEvent::MOUSE_UP, this);
    // Cleared before the event goes out, so a listener that calls `setValue` can place the handle
    // again.
    _seeking = false;
    _value = bar->x() / (DRAG_WIDTH - _start.x()) * 100;
    bar->stopDrag();
    dispatch(Event::CHANGE);
}

}  // namespace melvix::player
