/*
 * Turns Qt's events into calls on the stage's input router and its focused text input. Each input
 * event first updates the modifiers, then goes by its type to one of the methods, which map
 * positions from window points to stage units and Qt's keys to the stage's key codes. The input
 * method works both ways: its events change the text, and its queries are answered from the state
 * of the text input. The only state kept here between events is the unused part of the wheel's
 * movement.
 */
#include "platform/display/window/WindowInput.h"

#include <QtGui/qevent.h>

#include "platform/display/input/InputRouter.h"
#include "platform/display/input/TextInput.h"

namespace melvix::platform {
namespace {

/// A notch of the wheel is 120, and scrolls three lines.
constexpr int WHEEL_UNITS_PER_LINE = 40;

// Letters and digits keep Qt's value, which is their ASCII code, and function keys go by their
// distance from F1, so F5 gives key::F1 + 4. A key that is in neither range nor the table gives 0.
int keyCodeOf(int qtKey) {
    static const QHash<int, int> named{{Qt::Key_Escape, key::BACK},
                                       {Qt::Key_Back, key::BACK},
                                       {Qt::Key_Backspace, key::BACKSPACE},
                                       {Qt::Key_Tab, key::TAB},
                                       {Qt::Key_Backtab, key::TAB},
                                       {Qt::Key_Return, key::ENTER},
                                       {Qt::Key_Enter, key::ENTER},
                                       {Qt::Key_Shift, key::SHIFT},
                                       {Qt::Key_Control, key::CONTROL},
                                       {Qt::Key_Alt, key::ALT},
                                       {Qt::Key_Space, key::SPACE},
                                       {Qt::Key_PageUp, key::PAGE_UP},
                                       {Qt::Key_PageDown, key::PAGE_DOWN},
                                       {Qt::Key_End, key::END},
                                       {Qt::Key_Home, key::HOME},
                                       {Qt::Key_Left, key::LEFT},
                                       {Qt::Key_Up, key::UP},
                                       {Qt::Key_Right, key::RIGHT},
                                       {Qt::Key_Down, key::DOWN},
                                       {Qt::Key_Delete, key::DELETE}};
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F15) return key::F1 + qtKey - Qt::Key_F1;
    return named.value(qtKey);
}

// Prefers the typed text, which reflects Shift and the keyboard layout. With Control held, C may
// arrive as the control character 3, so the letter is taken from the key and gives 99, a small c.
// Enter has no letter to fall back on and keeps its control character; a key without text gives 0.
int charCodeOf(const QKeyEvent& event) {
    const QString text = event.text();
    if (!text.isEmpty() && text.front() >= ' ') return text.front().unicode();
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) return QChar(event.key()).toLower().unicode();
    return text.isEmpty() ? 0 : text.front().unicode();
}

}  // namespace

bool WindowInput::handle(QEvent& event) {
    if (event.isInputEvent()) {
        const auto held = static_cast<QInputEvent&>(event).modifiers();
        // Set before the event is passed on, so that whatever handles it finds the modifiers that
        // were held at that moment.
        _stage.input().setModifiers(
            {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier), held.testFlag(Qt::AltModifier)});
    }
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: mouse(static_cast<QMouseEvent&>(event)); break;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: touch(static_cast<QTouchEvent&>(event)); break;
        case QEvent::TouchCancel: _stage.input().cancelTouches(); break;
        case QEvent::Wheel: wheel(static_cast<QWheelEvent&>(event)); break;
        case QEvent::Leave: _stage.input().pointerLeave(); break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: key(static_cast<QKeyEvent&>(event)); break;
        case QEvent::InputMethod: inputMethod(static_cast<QInputMethodEvent&>(event)); break;
        case QEvent::InputMethodQuery: answer(static_cast<QInputMethodQueryEvent&>(event)); break;
        default: return false;
    }
    // Accepted even when a method above ignored it, such as a press of the right button. Qt would
    // turn an unaccepted touch into mouse events, and the stage would get it twice.
    event.accept();
    return true;
}

// Maps window points to stage units: with a stage 400 wide in a window 800 wide, x 200 becomes
// 100. The lower limit of 1 avoids dividing by zero while the window has no size.
QTransform WindowInput::toStage() const {
    return QTransform::fromScale(double(_stage.stageWidth()) / std::max(1, _window.width()),
                                 double(_stage.stageHeight()) / std::max(1, _window.height()));
}

void WindowInput::mouse(const QMouseEvent& event) {
    const QPointF position = toStage().map(event.position());
    if (event.type() == QEvent::MouseMove) return _stage.input().pointerMove(position);
    if (event.button() != Qt::LeftButton) return;
    event.type() == QEvent::MouseButtonPress ? _stage.input().pointerDown(position)
                                             : _stage.input().pointerUp(position);
}

void WindowInput::touch(const QTouchEvent& event) {
    for (const QEventPoint& point : event.points()) {
        const QPointF position = toStage().map(point.position());
        // Shifted past the mouse's id, so that a finger with id 0 is not taken for the mouse.
        const int id = InputRouter::MOUSE + 1 + point.id();
        if (point.state() == QEventPoint::Pressed) _stage.input().pointerDown(position, id);
        if (point.state() == QEventPoint::Updated) _stage.input().pointerMove(position, id);
        if (point.state() == QEventPoint::Released) _stage.input().pointerUp(position, id);
    }
}

void WindowInput::wheel(const QWheelEvent& event) {
    // Fine wheels and touchpads send less than a line at a time. Two steps of 30 give no line with
    // 30 left, then one line with 20 left. Division and remainder both round towards zero, so
    // scrolling down works alike: -50 gives -1 line and leaves -10.
    _wheelRest += event.angleDelta().y();
    const int lines = _wheelRest / WHEEL_UNITS_PER_LINE;
    _wheelRest %= WHEEL_UNITS_PER_LINE;
    if (lines != 0) _stage.input().wheel(toStage().map(event.position()), lines);
}

// Qt can report a held key as repeated pairs of release and press. The repeated releases are
// dropped, so the stage sees a run of key downs and one key up at the end.
void WindowInput::key(const QKeyEvent& event) {
    const int keyCode = keyCodeOf(event.key());
    // Holding Back must not close one screen after another.
    if (event.isAutoRepeat() && (event.type() == QEvent::KeyRelease || keyCode == key::BACK)) return;
    if (event.type() == QEvent::KeyRelease) return _stage.input().keyUp(keyCode, charCodeOf(event));
    _stage.input().keyDown(keyCode, charCodeOf(event), event.text());
}

void WindowInput::inputMethod(const QInputMethodEvent& event) {
    const auto field = _stage.focus();
    TextInput* input = _stage.input().textInput();
    if (!input) return;

    const bool replaces = event.replacementLength() > 0;
    if (replaces) input->selectAroundCaret(event.replacementStart(), event.replacementLength());
    // A replacement is committed even with an empty string, as that is how an input method deletes
    // text.
    if (replaces || !event.commitString().isEmpty()) input->commit(event.commitString());
    // The commit may have moved the focus, and the unfinished text must not then go to the field
    // that was left.
    if (_stage.focus() == field) input->compose(event.preeditString());
}

void WindowInput::answer(QInputMethodQueryEvent& query) const {
    const TextInput* input = _stage.input().textInput();
    const TextInput::State state = input ? input->state() : TextInput::State();
    const Qt::InputMethodHints secret = Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    query.setValue(Qt::ImEnabled, state.editable);
    query.setValue(Qt::ImHints, state.secret ? secret.toInt() : 0);
    query.setValue(Qt::ImSurroundingText, state.text);
    query.setValue(Qt::ImCursorPosition, state.caret);
    query.setValue(Qt::ImAnchorPosition, state.anchor);
    // Qt expects the caret in window coordinates, to place its candidate list, hence the inverse
    // mapping.
    query.setValue(Qt::ImCursorRectangle, toStage().inverted().mapRect(state.caretArea));
}

}  // namespace melvix::platform
