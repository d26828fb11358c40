/*
 * Moves the content up and down by drag, fling and wheel, and tells the current tab's view about
 * it. A press notes where the pointer took hold and starts listening for moves and the release;
 * moves place the content and sample its position; the release reports a pull past either end,
 * then flings. Stage listeners belong to `_onStage` and those of one press to `_pressed`, so
 * either group can be dropped alone. The view is asked for each time it is needed and may be null.
 */
#include "shell/main/ContentScroller.h"

#include "platform/core/Clock.h"
#include "platform/display/Animated.h"
#include "platform/display/Stage.h"

namespace melvix::shell {
namespace {

constexpr double LEAST_TRAVEL = 3;
constexpr qint64 SAMPLE_MS = 50;
/// How far the content must be pulled past its bottom to ask for more.
constexpr double PULL_FOR_MORE = 68;
/// What a line of the wheel scrolls: a notch is three.
constexpr double WHEEL_LINE = 40;
constexpr Inertia FLING{.resistance = 300, .minDuration = 0.25, .maxDuration = 0.8, .overshootDuration = 1};

}  // namespace

ContentScroller::ContentScroller(Sprite& content, const QRectF& bounds, CurrentView view)
    : _content(content), _bounds(bounds), _flyPY(bounds.top()), _view(std::move(view)) {
    content.on(Event::ADDED_TO_STAGE, this, &ContentScroller::listen);
    content.on(Event::REMOVED_FROM_STAGE, this, [this] {
        _onStage.cancelCallbacks();
        _pressed.cancelCallbacks();
        _held = false;
    });
    // Content that is on the stage already will send no ADDED_TO_STAGE for this.
    if (content.stage()) listen();
}

void ContentScroller::listen() {
    _content.stage()->on(MouseEvent::MOUSE_DOWN, &_onStage, [this] { press(); });
    _content.stage()->on(MouseEvent::MOUSE_WHEEL, &_onStage, [this](MouseEvent& event) { wheel(event); });
}

void ContentScroller::reset() {
    _pressed.cancelCallbacks();
    _held = false;
    // A fling still running would carry the content away from the top again.
    Tween::stop(&_content);
    _content.setY(_flyPY);
}

ContentScroller::Sample ContentScroller::sample() const {
    return {_content.y(), Clock::now()};
}

void ContentScroller::press() {
    Tween::stop(&_content);
    // Both samples start here, so a press released without a move has no speed.
    _newer = _older = sample();
    const QPointF pointer = _content.parent()->mousePosition();
    _xOffset = pointer.x() - _content.x();
    _yOffset = pointer.y() - _content.y();
    _pressedY = _content.y();
    // Content 900 high in an area of 500 can travel 400; content that fits gets 0 and rests at the
    // top.
    _yOverlap = std::max(0.0, _content.height() - _bounds.height());

    _pressed.cancelCallbacks();
    _held = true;
    _content.stage()->on(MouseEvent::MOUSE_MOVE, &_pressed, [this](MouseEvent& event) { follow(event); });
    _content.stage()->on(MouseEvent::MOUSE_UP, &_pressed, [this] { release(); });
    if (auto* view = _view()) view->beginMove();
}

void ContentScroller::follow(MouseEvent& event) {
    // A button keeps a release to itself; the content must not stick to the pointer after that.
    if (!event.buttonDown) return release();

    const QPointF pointer = _content.parent()->mousePosition();
    const double x = pointer.x() - _xOffset, y = pointer.y() - _yOffset;
    // Both distances count from the press. A drag of 10 down and 12 across is ignored as sideways,
    // and so is one of less than 3.
    if (std::abs(y - _pressedY) < std::max(LEAST_TRAVEL, std::abs(x - _content.x()))) return;

    // The mean of the wanted place and the nearest allowed one. With the top at 100, a pull to 160
    // shows at 130; within the ends both are equal and the content keeps to the pointer.
    _content.setY((y + std::clamp(y, _flyPY - _yOverlap, _flyPY)) / 2);
    // Once `_older` is more than 50 ms old, the previous `_newer` replaces it, so the fling goes
    // by the latest movement and not by the whole drag.
    if (Clock::now() - _older.time > SAMPLE_MS) _older = std::exchange(_newer, sample());
    event.updateAfterEvent();
    if (auto* view = _view()) view->move();
}

void ContentScroller::release() {
    _pressed.cancelCallbacks();
    _held = false;
    auto* view = _view();
    if (!view) return fling();

    const double height = _content.height();
    // Past the bottom the content moves at half the pointer's pace, so 68 of pull takes 136 of
    // drag. Content shorter than the area never asks for more.
    if (_content.y() > _flyPY) {
        view->updateUp();
    } else if (_content.y() + height < _bounds.bottom() - PULL_FOR_MORE && height >= _bounds.height()) {
        view->updateDown();
    }
    fling();
    view->endMove();
}

void ContentScroller::wheel(MouseEvent& event) {
    // Not while a finger holds the content, nor for what lies over it, such as a message.
    const auto* target = dynamic_cast<const DisplayObject*>(event.target());
    // A target that neither lies in the content nor contains it is something on top, and the wheel
    // is left to that.
    const auto* holder = dynamic_cast<const Container*>(target);
    const bool overContent = (target && _content.contains(target)) || (holder && holder->contains(&_content));
    if (_held || !overContent || !_bounds.contains(_content.parent()->mousePosition())) return;

    Tween::stop(&_content);
    // Measured afresh, as `_yOverlap` dates from the last press.
    const double height = _content.height();
    const double top = _flyPY, bottom = _flyPY - std::max(0.0, height - _bounds.height());
    const double wanted = _content.y() + event.delta * WHEEL_LINE;
    _content.setY(std::clamp(wanted, bottom, top));
    auto* view = _view();
    if (!view) return;
    view->update();
    // With the bottom at -300 and the content at -250, a delta of -3 wants -370: the content stops
    // at -300 and more is asked for.
    if (wanted < bottom && _content.y() == bottom && height >= _bounds.height()) view->updateDown();
}

void ContentScroller::fling() {
    // Runs up to the release, so holding still slows the fling: 30 units in 0.1 s give 300 a
    // second, but only 30 after 0.9 s more of waiting.
    const double seconds = double(Clock::now() - _older.time) / 1000;
    Inertia inertia = FLING;
    inertia.velocity = seconds > 0 ? (_content.y() - _older.y) / seconds : 0;
    inertia.min = _flyPY - _yOverlap;
    inertia.max = _flyPY;
    Tween::inertia(&_content, animated::y, inertia).onUpdate(this, [this] {
        if (auto* view = _view()) view->update();
    });
}

}  // namespace melvix::shell
