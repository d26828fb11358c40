/*
 * Lays out the controls in a row and keeps handle, frame and clock in step with the playback.
 * `showProgress` moves the handle from outside, while a drag moves it by pointer; `_dragging`
 * decides which of the two owns it. Letting go ends the drag and then sends `SEEK`, whose listener
 * can read the place from `handleShare`.
 */
#include "player/controls/ControlBar.h"

#include "platform/core/Numbers.h"
#include "platform/display/Stage.h"
#include "platform/display/input/InputEvents.h"

namespace melvix::player {
namespace {

constexpr QPointF TOTAL_TIME_AT{55, 20};
constexpr QPointF CURRENT_TIME_AT{720, 20};
constexpr double VOLUME_OVERLAP = 10;
constexpr double TRACK_START = VxProgressBar::TRACK_START;
constexpr double TRACK_LENGTH = VxProgressBar::TRACK_LENGTH;

}  // namespace

ControlBar::ControlBar(double width) : _totalTime(addTime(TOTAL_TIME_AT)), _currentTime(addTime(CURRENT_TIME_AT)) {
    graphics().beginFill(look::BAR).drawRect(0, 0, width, look::BAR_HEIGHT);
    pauseButton->setName("pausebtn");
    progress->setX(pauseButton->width());
    volume->setX(progress->x() + progress->width() - VOLUME_OVERLAP);
    fullButton->setX(width - look::BUTTON_WIDTH);
    progress->bar->on(MouseEvent::MOUSE_DOWN, this, &ControlBar::beginDrag);
    on(Event::REMOVED_FROM_STAGE, this, &ControlBar::endDrag);
}

// Fractions are cut and negative times read as zero: 3725.9 gives 01:02:05.
QString ControlBar::timeText(double seconds) {
    constexpr int MINUTE = 60, HOUR = 3600;
    const int whole = std::max(0, toInt32(seconds));
    return QString::asprintf("%02d:%02d:%02d", whole / HOUR, whole % HOUR / MINUTE, whole % MINUTE);
}

void ControlBar::showProgress(double seconds, double share) {
    if (const QString text = timeText(seconds); text != _currentTime->text()) _currentTime->setText(text);
    // During a drag the handle stays with the pointer, while the clock and the frame still follow
    // the playback.
    if (!_dragging) progress->bar->setX(TRACK_START + toInt32(share * TRACK_LENGTH));
    progress->gotoAndStop(toInt32(share * VxProgressBar::FRAMES));
}

double ControlBar::handleShare() const {
    return (progress->bar->x() - TRACK_START) / TRACK_LENGTH;
}

Ref<panelkit_old::VxText> ControlBar::addTime(QPointF position) {
    const auto text = emplaceChild<panelkit_old::VxText>("00:00", look::ICON);
    text->setPosition(position);
    text->textField()->setY(-TextField::GUTTER);  // or the digits touch the edge of the screen
    text->setMouseEnabled(false);
    text->setMouseChildren(false);
    return text;
}

void ControlBar::beginDrag() {
    _dragging = true;
    // The rectangle has no height, so the handle slides only sideways and `handleShare` stays
    // between 0 and 1.
    progress->bar->startDrag(false, QRectF(TRACK_START, progress->bar->y(), TRACK_LENGTH, 0));
    // The stage listens because the pointer may be released away from the handle.
    stage()->on(MouseEvent::MOUSE_UP, this, &ControlBar::drop);
}

void ControlBar::endDrag() {
    if (!std::exchange(_dragging, false)) return;
    progress->bar->stopDrag();
    stage()->off(MouseEvent::MOUSE_UP, this);
}

void ControlBar::drop() {
    // The drag ends first, so a listener that calls `showProgress` can already move the handle.
    endDrag();
    dispatch(SEEK);
}

}  // namespace melvix::player
