#pragma once

#include <QRectF>
#include <QString>

#include "platform/display/input/InputEvents.h"

namespace melvix::platform {

/// The side of a focused text field that the keyboard and the input method talk to.
class TextInput {
public:
    struct State {
        bool editable = false;
        bool secret = false;
        QString text;  ///< empty for a secret
        int caret = 0;
        int anchor = 0;
        QRectF caretArea;  ///< on the stage
    };

    virtual ~TextInput() = default;

    virtual State state() const = 0;
    /// A key-down that nobody cancelled.
    virtual void pressKey(const KeyEvent& event) = 0;
    /// Puts `text` in place of the selection, and ends any composition.
    virtual void commit(const QString& text) = 0;
    /// Shows what the input method is composing, which is not yet part of the text.
    virtual void compose(const QString& text) = 0;
    /// Selects `length` characters, from `offset` after the caret, for the next commit to replace.
    virtual void selectAroundCaret(int offset, int length) = 0;
};

}  // namespace melvix::platform
