/*
 * Ties a stage to a native window, in both directions. Events go to `_input` first, and those that
 * are no input reach the handlers for exposure, size, focus and closing; an exposure or a new size
 * sets the stage's resolution and has it render. The stage calls back through Screen to show
 * changed areas, turn the window, change the pointer or keep the display awake. Pictures are
 * measured in device pixels but the window and its backing store in points, so the pixel ratio
 * stands between them.
 */
#include "platform/display/window/Window.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QScreen>

#include "platform/core/EventLoop.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/display/window/ScreenSaverBlock.h"
#include "platform/display/window/WindowInput.h"

namespace melvix::platform {
namespace {

/// Leaves room for the window's frame.
constexpr double SHARE_OF_DISPLAY = 0.9;
constexpr QSize SMALLEST_SIZE(180, 180);

bool isPhone() {
    return QGuiApplication::platformName() == "android" || QGuiApplication::platformName() == "ios";
}

Qt::CursorShape cursorOf(PointerShape shape) {
    switch (shape) {
        case PointerShape::Hand: return Qt::PointingHandCursor;
        case PointerShape::Text: return Qt::IBeamCursor;
        case PointerShape::Hidden: return Qt::BlankCursor;
        default: return Qt::ArrowCursor;
    }
}

}  // namespace

class Window::Native : public QWindow, public Screen {
public:
    Native(Ref<Stage> stage, const QString& title, bool fullscreen)
        : _stage(std::move(stage)), _store(this), _input(*this, *_stage), _fullscreen(fullscreen || isPhone()) {
        setTitle(title);
        setMinimumSize(SMALLEST_SIZE);
        const QRect display = screen()->geometry();
        if (_fullscreen) {
            setGeometry(display);
        } else {
            fit({_stage->stageWidth(), _stage->stageHeight()}, display.center());
        }
        _stage->setScreen(this);
        connect(screen(), &QScreen::orientationChanged, this, [this] { _stage->dispatch(Stage::ORIENTATION_CHANGE); });
        _fullscreen ? showFullScreen() : show();
        requestActivate();
    }

    // Takes back the pointer given to the stage, which others may still hold after the window has
    // gone.
    ~Native() override { _stage->setScreen(nullptr); }

    void present(const QImage& picture, const QRegion& changed) override {
        // Drops a picture made for another size: at a ratio of 1.5, a window of 800 by 600 takes
        // only 1200 by 900. The resize event renders a fitting one.
        if (!isExposed() || picture.size() != size() * devicePixelRatio()) return;

        const QTransform toPoints = QTransform::fromScale(1 / devicePixelRatio(), 1 / devicePixelRatio());
        QRegion region;
        // Rounds outwards so that no changed pixel is missed: at a ratio of 2, pixels 3 to 6
        // become points 1.5 to 3, and then 1 to 3.
        for (const QRect& area : changed) region += toPoints.mapRect(QRectF(area)).toAlignedRect();
        if (_store.size() != size()) _store.resize(size());
        _store.beginPaint(region);
        {
            // The inner block ends the painter before endPaint, which must not run while one is
            // active.
            QPainter painter(_store.paintDevice());
            painter.setClipRegion(region);
            painter.setWorldTransform(toPoints);
            painter.drawImage(0, 0, picture);
        }
        _store.endPaint();
        _store.flush(region);
    }

    void setAspectRatio(AspectRatio ratio) override {
        if (std::exchange(_ratio, ratio) == ratio) return;
        reportContentOrientationChange(ratio == AspectRatio::Landscape ? Qt::LandscapeOrientation
                                                                       : Qt::PortraitOrientation);
        if (_fullscreen) return;

        // Turning back gives the size from before, even when the turned window had to shrink to fit the display.
        const bool untouched = size() == _turnedSize;
        // With room for 720 by 1280, a window of 500 by 1000 turns into 648 by 324. Turning back
        // finds that size untouched and restores 500 by 1000, where swapping sides would give 324
        // by 648. After a resize by the user the sides are swapped instead.
        const QSize wanted = untouched ? _sizeBeforeTurn : size().transposed();
        _sizeBeforeTurn = size();
        _turnedSize = fit(wanted, geometry().center());
    }

    void setKeepAwake(bool awake) override {
        if (!awake) _awake.reset();
        if (awake && !_awake) _awake.emplace();
    }

    void setPointerShape(PointerShape shape) override {
        if (std::exchange(_shape, shape) != shape) setCursor(cursorOf(shape));
    }

    void updateTextInput(bool keyboardWanted) override {
        QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
        QGuiApplication::inputMethod()->setVisible(keyboardWanted);
    }

    void exit(int code) override { EventLoop::exit(code); }

protected:
    // What the stage's input does not take goes on to QWindow, which calls the handlers below.
    bool event(QEvent* event) override {
        bool handled = false;
        runProtected([&] { handled = _input.handle(*event); });
        return handled || QWindow::event(event);
    }

    void exposeEvent(QExposeEvent*) override { showAll(); }
    void resizeEvent(QResizeEvent*) override { showAll(); }
    void focusInEvent(QFocusEvent*) override { _stage->dispatch(Event::ACTIVATE); }
    void focusOutEvent(QFocusEvent*) override { _stage->dispatch(Event::DEACTIVATE); }
    void closeEvent(QCloseEvent*) override { _stage->exit(); }

private:
    /// Takes `wanted`, reduced to what the display has room for, as near to `center` as it can be.
    QSize fit(QSize wanted, QPoint center) {
        const QRect room = screen()->availableGeometry();
        const QSize largest = room.size() * SHARE_OF_DISPLAY;
        // With room for 1920 by 1040, the largest size is 1728 by 936, so a stage of 1080 by 1920
        // becomes 526 by 936.
        QRect area(QPoint(),
                   wanted.boundedTo(largest) == wanted ? wanted : wanted.scaled(largest, Qt::KeepAspectRatio));
        area.moveCenter(center);
        // The area is at most nine tenths of the room, so the upper bounds of both clamps stay
        // above the lower ones.
        area.moveTo(std::clamp(area.x(), room.x(), room.x() + room.width() - area.width()),
                    std::clamp(area.y(), room.y(), room.y() + room.height() - area.height()));
        setGeometry(area);
        return area.size();
    }

    void showAll() {
        _stage->setResolution(size() * devicePixelRatio());
        if (!isExposed()) return;
        const QImage& picture = _stage->render();
        present(picture, picture.rect());
    }

    // Declared before `_input`, whose construction dereferences it.
    Ref<Stage> _stage;
    QBackingStore _store;
    WindowInput _input;
    bool _fullscreen;
    AspectRatio _ratio = AspectRatio::Portrait;
    QSize _sizeBeforeTurn;
    QSize _turnedSize;
    PointerShape _shape = PointerShape::Arrow;
    std::optional<ScreenSaverBlock> _awake;
};

Window::Window(Ref<Stage> stage, const QString& title, bool fullscreen)
    : _native(std::make_unique<Native>(std::move(stage), title, fullscreen)) {}

Window::~Window() = default;

}  // namespace melvix::platform
