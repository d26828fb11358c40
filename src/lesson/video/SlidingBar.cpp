/*
 * Moves the control bar by 8 units per timer tick between its place at the panel's lower edge and
 * one bar height below it, behind a fixed mask, so that it seems to rise out of the edge. A
 * request made during a slide is kept and replayed at its end.
 */
#include "lesson/video/SlidingBar.h"

#include "platform/core/Numbers.h"

namespace melvix::lesson {
namespace {

constexpr double MARGIN = 10;
constexpr uint32_t HEIGHT = 40;
constexpr double STEP = 8;
constexpr double STEP_MS = 20;

}  // namespace

SlidingBar::SlidingBar(Ref<Container> panel, QSizeF panelSize, std::function<void(bool)> onSlide)
    : _panel(std::move(panel)),
      _controller(make<VideoController>(toUint32(std::max(0.0, panelSize.width() - 2 * MARGIN)), HEIGHT)),
      _onSlide(std::move(onSlide)),
      _shownY(std::max(0.0, panelSize.height() - HEIGHT)),
      _timer(STEP_MS) {
    _controller->setX(MARGIN);
    _window->graphics().beginFill(0, 0).drawRect(MARGIN, _shownY, _controller->size().width(), HEIGHT).endFill();
    _controller->setMask(_window);
    _timer.on(Timer::TIMER, this, &SlidingBar::slide);
}

void SlidingBar::show(bool showing) {
    // Each call overwrites the waiting request, so only the latest one counts; outside a slide
    // nothing waits.
    _waiting = _timer.running() ? std::optional(showing) : std::nullopt;
    if (_waiting || showing == _showing) return;

    _showing = showing;
    if (showing) {
        _panel->addChild(_window);
        _panel->addChild(_controller);
    }
    _timer.start();
    _onSlide(showing);
}

void SlidingBar::slide() {
    const double y = _controller->y();
    const double goal = _showing ? _shownY : _shownY + HEIGHT;
    if (_showing ? y >= goal : y <= goal) return _controller->setY(y + (_showing ? -STEP : STEP));

    _controller->setY(goal);
    // The timer must stop before the waiting request is replayed, or show would take the slide for
    // unfinished and store the request again.
    _timer.stop();
    if (!_showing) _controller->removeFromParent();
    if (_waiting) show(*_waiting);
}

}  // namespace melvix::lesson
