#pragma once

#include <QImage>

#include "platform/display/Container.h"
#include "platform/display/paint/DirtyRegion.h"
#include "platform/display/window/Screen.h"

namespace melvix::platform {

class InputRouter;

/// The root of the display tree: a fixed logical size, stretched over a screen without keeping proportions and
/// painted at that screen's own resolution. It is the target of input that hits nothing else, and sends ACTIVATE
/// and DEACTIVATE as the application comes and goes.
class Stage : public Container {
public:
    /// The device has been turned.
    static constexpr EventType<Event> ORIENTATION_CHANGE{"orientationChange"};

    Stage(int width, int height, Rgb color = 0xFFFFFF);
    ~Stage() override;

    int stageWidth() const { return _size.width(); }
    int stageHeight() const { return _size.height(); }
    Rgb color() const { return _color; }
    void setColor(Rgb color);

    /// The object that gets the keys; null when they go to the stage itself. An input field that takes the focus
    /// brings up the soft keyboard. An object loses the focus when it leaves the stage.
    Ref<InteractiveObject> focus() const;
    void setFocus(const Ref<InteractiveObject>& object);

    AspectRatio aspectRatio() const { return _aspectRatio; }
    void setAspectRatio(AspectRatio ratio);
    bool keepAwake() const { return _keepAwake; }
    void setKeepAwake(bool awake);
    bool pointerVisible() const;
    void setPointerVisible(bool visible);

    /// Ends the application. Without a screen the code is only noted.
    void exit(int code = 0);
    std::optional<int> exitCode() const { return _exitCode; }

    // For the screen that shows the stage, and for tests and tools that stand in for it.

    InputRouter& input() const { return *_input; }
    /// With a screen, what changed is painted and presented at the end of each frame.
    void setScreen(Screen* screen);
    Screen* screen() const { return _screen; }
    /// The screen's size in pixels; the logical size at first.
    QSize resolution() const { return _resolution; }
    void setResolution(QSize pixels);
    /// The screen's pixels to a unit, across and down, of the stage whose resolution was set last: what decides
    /// the size at which a picture is decoded before it reaches the stage. 1 by 1 until then.
    static QSizeF pixelScale() { return _pixelScale; }
    /// Paints what changed, presents it, and gives the whole picture.
    const QImage& render();

private:
    friend class DisplayObject;

    void invalidate(const QRectF& area);
    void invalidateAll();
    void requestPaint();
    QTransform toPixels() const;

    static inline QSizeF _pixelScale{1, 1};

    QSize _size;
    QSize _resolution;
    Rgb _color;
    AspectRatio _aspectRatio = AspectRatio::Portrait;
    bool _keepAwake = false;
    bool _paintRequested = false;
    std::optional<int> _exitCode;
    Screen* _screen = nullptr;
    std::unique_ptr<InputRouter> _input;
    DirtyRegion _dirty;
    QImage _picture;
};

}  // namespace melvix::platform
