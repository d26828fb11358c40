#pragma once

#include "platform/display/Sprite.h"
#include "shell/main/IOptMainView.h"

namespace melvix::shell {

/// Scrolls the main screen's content with a finger: it follows inside its area, goes half as far beyond either end,
/// and is flung at the release. It hears presses anywhere while the content is on the stage. The mouse wheel scrolls
/// it too, within its ends, and turning it on at the bottom asks for more as a pull does.
class ContentScroller : public Object {
public:
    using CurrentView = std::function<IOptMainView*()>;

    /// `bounds` is the area in which the content shows, in its parent's coordinates.
    ContentScroller(Sprite& content, const QRectF& bounds, CurrentView view);

    /// Back to the top, at once.
    void reset();

private:
    struct Sample {
        double y;
        qint64 time;
    };

    void listen();
    void press();
    void follow(MouseEvent& event);
    void release();
    void fling();
    void wheel(MouseEvent& event);
    Sample sample() const;

    Sprite& _content;
    QRectF _bounds;
    double _flyPY;  ///< the content's y while it is not scrolled: the top of the area
    CurrentView _view;
    Object _onStage;
    Object _pressed;
    bool _held = false;  ///< a finger or button holds the content
    /// The pointer's position less the content's, at the press.
    double _xOffset = 0;
    double _yOffset = 0;
    double _pressedY = 0;  ///< the content's y at the press
    double _yOverlap = 0;  ///< how much taller than the area the content is
    Sample _newer{};
    Sample _older{};
};

}  // namespace melvix::shell
