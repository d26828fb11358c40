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
constexpr Inertia FLING{.resistance = 300, .minDuration = 0.25, .maxDuration = 0.8, .overshootDuration = 1};

}  // namespace

ContentScroller::ContentScroller(Sprite& content, const QRectF& bounds, CurrentView view)
    : _content(content), _bounds(bounds), _flyPY(bounds.top()), _view(std::move(view)) {
    content.on(Event::ADDED_TO_STAGE, this, &ContentScroller::listen);
    content.on(Event::REMOVED_FROM_STAGE, this, [this] {
        _onStage.cancelCallbacks();
        _pressed.cancelCallbacks();
    });
    if (content.stage()) listen();
}

void ContentScroller::listen() {
    _content.stage()->on(MouseEvent::MOUSE_DOWN, &_onStage, [this] { press(); });
}

void ContentScroller::reset() {
    _pressed.cancelCallbacks();
    Tween::stop(&_content);
    _content.setY(_flyPY);
}

ContentScroller::Sample ContentScroller::sample() const {
    return {_content.y(), Clock::now()};
}

void ContentScroller::press() {
    Tween::stop(&_content);
    _newer = _older = sample();
    const QPointF pointer = _content.parent()->mousePosition();
    _xOffset = pointer.x() - _content.x();
    _yOffset = pointer.y() - _content.y();
    _pressedY = _content.y();
    _yOverlap = std::max(0.0, _content.height() - _bounds.height());

    _pressed.cancelCallbacks();
    _content.stage()->on(MouseEvent::MOUSE_MOVE, &_pressed, [this](MouseEvent& event) { follow(event); });
    _content.stage()->on(MouseEvent::MOUSE_UP, &_pressed, [this] { release(); });
    if (auto* view = _view()) view->beginMove();
}

void ContentScroller::follow(MouseEvent& event) {
    // A button keeps a release to itself; the content must not stick to the pointer after that.
    if (!event.buttonDown) return release();

    const QPointF pointer = _content.parent()->mousePosition();
    const double x = pointer.x() - _xOffset, y = pointer.y() - _yOffset;
    if (std::abs(y - _pressedY) < std::max(LEAST_TRAVEL, std::abs(x - _content.x()))) return;

    _content.setY((y + std::clamp(y, _flyPY - _yOverlap, _flyPY)) / 2);
    if (Clock::now() - _older.time > SAMPLE_MS) _older = std::exchange(_newer, sample());
    event.updateAfterEvent();
    if (auto* view = _view()) view->move();
}

void ContentScroller::release() {
    _pressed.cancelCallbacks();
    auto* view = _view();
    if (!view) return fling();

    const double height = _content.height();
    if (_content.y() > _flyPY) {
        view->updateUp();
    } else if (_content.y() + height < _bounds.bottom() - PULL_FOR_MORE && height >= _bounds.height()) {
        view->updateDown();
    }
    fling();
    view->endMove();
}

void ContentScroller::fling() {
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
