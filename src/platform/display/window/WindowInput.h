#pragma once

#include <QWindow>

#include "platform/display/Stage.h"

class QInputMethodEvent;
class QInputMethodQueryEvent;

namespace melvix::platform {

/// Translates a window's input events for the stage that it shows.
class WindowInput {
public:
    WindowInput(const QWindow& window, Stage& stage) : _window(window), _stage(stage) {}

    /// Returns false for an event that is no input.
    bool handle(QEvent& event);

private:
    QTransform toStage() const;
    void mouse(const QMouseEvent& event);
    void touch(const QTouchEvent& event);
    void wheel(const QWheelEvent& event);
    void key(const QKeyEvent& event);
    void inputMethod(const QInputMethodEvent& event);
    void answer(QInputMethodQueryEvent& query) const;

    const QWindow& _window;
    Stage& _stage;
    int _wheelRest = 0;
};

}  // namespace melvix::platform
