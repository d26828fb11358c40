#pragma once

#include "lesson/video/VideoController.h"
#include "platform/core/Timer.h"

namespace melvix::lesson {

/// Slides a control bar in and out at the lower edge of a clip's panel.
class SlidingBar : public Object {
public:
    /// `onSlide` hears that a slide begins, and whether it brings the bar in.
    SlidingBar(Ref<Container> panel, QSizeF panelSize, std::function<void(bool showing)> onSlide);

    const Ref<VideoController>& controller() const { return _controller; }
    /// During a slide the latest request waits for its end.
    void show(bool showing);

private:
    void slide();

    Ref<Container> _panel;
    Ref<VideoController> _controller;
    const Ref<Shape> _window = make<Shape>();
    std::function<void(bool)> _onSlide;
    double _shownY;
    bool _showing = false;
    std::optional<bool> _waiting;
    Timer _timer;
};

}  // namespace melvix::lesson
