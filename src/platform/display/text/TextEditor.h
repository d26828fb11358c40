#pragma once

#include "platform/core/Timer.h"
#include "platform/display/input/TextInput.h"

class QPainter;

namespace melvix::platform {

class TextField;

/// The user's side of a text field: caret, selection, typing, composing and the clipboard.
class TextEditor : public Object, public TextInput {
public:
    explicit TextEditor(TextField& field);

    State state() const override;
    void pressKey(const KeyEvent& event) override;
    void commit(const QString& text) override;
    void compose(const QString& text) override;
    void selectAroundCaret(int offset, int length) override;

    const QString& composition() const { return _composition; }
    /// Scrolls a focused field so that its caret shows.
    void revealCaret();
    /// The selection and the caret.
    void paint(QPainter& painter, QPointF origin) const;

private:
    bool editable() const;
    QRectF caretArea() const;
    void changeFocus(FocusEvent& event);
    void blink();
    void press(MouseEvent& event);
    int caretUnderPointer() const;

    void runShortcut(int keyCode);
    std::optional<int> caretAfterKey(int keyCode) const;
    int step(int from, int direction) const;
    /// The selection or, without one, the character in that direction.
    void erase(int direction);
    QString admitted(const QString& text) const;
    void replaceSelection(const QString& text);

    TextField& _field;
    QString _composition;
    Timer _blink;
    Object _dragging;
    bool _focused = false;
    bool _caretShown = false;
};

}  // namespace melvix::platform
