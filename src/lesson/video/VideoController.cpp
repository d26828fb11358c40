/*
 * Draws the bar and keeps its label, its button and the filled part of its track in step with the
 * status, position and total. The owner feeds these in, the total before the time, since the
 * position is not a number until then. A click or a press on the track updates the display at
 * once, names the action in Evts and dispatches CHANGE; carrying it out on the clip is left to the
 * listener.
 */
#include "lesson/video/VideoController.h"

#include "lesson/props/Art.h"
#include "platform/core/Numbers.h"

namespace melvix::lesson {
namespace {

constexpr Rgb STYLE_COLOR = 0x5E8BFC;
constexpr double STYLE_ALPHA = 0.8;
constexpr uint32_t LEAST_WIDTH = 50;
constexpr uint32_t LEAST_HEIGHT = 40;
constexpr double RADIUS = 14;
constexpr double BUTTON_X = 10;
constexpr double BUTTON_SIDE = 2 * RADIUS + 1;  // with its outline
constexpr double TRACK_MARGIN = 20;
constexpr double TRACK_HEIGHT = 14;
constexpr double TRACK_ABOVE_EDGE = 8;

void drawSymbol(Graphics& g, VideoController::Status status) {
    constexpr double THIRD = RADIUS / 3;
    g.beginFill(STYLE_COLOR, STYLE_ALPHA);
    // The symbol stands for what a click will do: a triangle to play while paused, two bars to
    // pause while playing.
    switch (status) {
        case VideoController::Paused:
            g.moveTo(2 * THIRD, 2 * THIRD).lineTo(2 * THIRD, 4 * THIRD).lineTo(4 * THIRD, RADIUS);
            break;
        case VideoController::Playing: g.drawRect(8, 8, 4, 12).drawRect(16, 8, 4, 12); break;
        case VideoController::Ended: g.drawCircle(RADIUS, RADIUS, 2 * THIRD).drawCircle(RADIUS, RADIUS, THIRD); break;
    }
    g.endFill();
}

QString twoDigits(int number) {
    return QString::number(number).rightJustified(2, '0');
}

}  // namespace

VideoController::VideoController(uint32_t w, uint32_t h) : _size(std::max(w, LEAST_WIDTH), std::max(h, LEAST_HEIGHT)) {
    art::roundBox(graphics(), 0, {{}, _size}, 2.5, 0.6);
    buildButtons();
    buildTrack();
    art::makeLabel(*addChild(_text), {_size.width() - 155, 0, 150, 18},
                   {.size = 10, .color = art::WHITE, .align = TextAlign::Right});
    // No total is known yet, so the position stays not-a-number; the call writes the first label.
    setTime(0);
    setStatus(Playing);
}

void VideoController::buildButtons() {
    for (const Status status : {Paused, Playing, Ended}) {
        const auto button = _buttons[status] = emplaceChild<Sprite>();
        Graphics& g = button->graphics().lineStyle(1, art::WHITE, 0.8);
        g.beginFill(art::WHITE, 0.1).drawCircle(RADIUS, RADIUS, RADIUS).endFill();
        drawSymbol(g.noLine(), status);
        button->setPosition(BUTTON_X, std::trunc((_size.height() - BUTTON_SIDE) / 2));
        button->setButtonMode(true);
        button->on(MouseEvent::CLICK, this, &VideoController::buttonClicked);
    }
}

void VideoController::buildTrack() {
    const double left = BUTTON_X + BUTTON_SIDE + TRACK_MARGIN;
    // At a width of 400 the track starts at 59 and is 321 long. At the least width of 50 the sum
    // would be -29, so it is held to 0.
    _fullBar = std::max(0.0, _size.width() - left - TRACK_MARGIN);
    const QRectF whole(0, 0, _fullBar, TRACK_HEIGHT);
    art::roundBox(_track->graphics(), art::WHITE, whole, 1, 0.6);
    art::roundBox(_bar->graphics(), STYLE_COLOR, whole, 1, STYLE_ALPHA);
    addChild(_track)->addChild(_bar);
    _track->setPosition(left, _size.height() - TRACK_HEIGHT - TRACK_ABOVE_EDGE);
    _track->on(MouseEvent::MOUSE_DOWN, this, &VideoController::trackPressed);
}

Ref<Shape> VideoController::drawScroll(double radius) {
    auto knob = make<Shape>();
    knob->graphics().lineStyle(1, 0).beginFill(STYLE_COLOR).drawCircle(0, 0, radius).endFill();
    return knob;
}

QString VideoController::format(double seconds) {
    // Rounds to the nearest second before splitting, so 59.6 gives "01:00" and not "00:60".
    // Negative times count as 0.
    const int whole = std::max(0, toInt32(seconds + 0.5));
    const int hours = whole / 3600;
    return (hours > 0 ? twoDigits(hours) + ":" : "") + twoDigits(whole / 60 % 60) + ":" + twoDigits(whole % 60);
}

void VideoController::setStatus(int status) {
    _status = status;
    // A status outside the enum is stored but leaves the buttons as they are, since it cannot
    // index them.
    if (status < Paused || status > Ended) return;
    for (const auto& button : _buttons) button->setVisible(button == _buttons[status]);
}

void VideoController::setTimeTotal(double seconds) {
    _total = std::floor(seconds);
    // A total of 90.7 counts as 90. A total that is zero, negative or not a number gives a factor
    // of 0, which avoids a division by zero.
    _unitsPerSecond = _total > 0 ? _fullBar / _total : 0;
    _text->setText(format(_position) + "/" + format(_total));
}

void VideoController::setTime(double seconds) {
    if (seconds == _position) return;
    showPosition(seconds);
    // Uses the position that showPosition has capped, not the argument, so a time past the total
    // does not draw beyond the track.
    showBar(toInt32(_position * _unitsPerSecond));
}

void VideoController::showPosition(double seconds) {
    // The test is needed because std::min would return the seconds when the total is not a number.
    _position = std::isnan(_total) ? _total : std::min(seconds, _total);
    _text->setText(format(_position) + "/" + format(_total));
}

void VideoController::showBar(double width) {
    _bar->setScaleX(_fullBar > 0 ? width / _fullBar : 0);
}

void VideoController::buttonClicked() {
    // Evts is taken from the old status, so it has to be set before setStatus. After a replay
    // click the status stays Ended until the owner sets another.
    Evts = _status == Paused ? "play" : _status == Playing ? "pause" : "replay";
    setStatus(_status == Paused ? Playing : _status == Playing ? Paused : Ended);
    dispatch(Event::CHANGE);
}

void VideoController::trackPressed(const MouseEvent& event) {
    const double x = _track->globalToLocal(event.stagePosition()).x();
    // With a track of 321 and a total of 90 seconds, a press at 107 gives second 30.
    showPosition(_unitsPerSecond == 0 ? 0 : x / _unitsPerSecond);
    showBar(x);
    Evts = "seek";
    dispatch(Event::CHANGE);
}

void VideoController::dispose() {
    // The listeners are taken off while the parts are still listed as children.
    for (const auto& part : children()) part->off(this);
    removeChildren();
}

}  // namespace melvix::lesson
