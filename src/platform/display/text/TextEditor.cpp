#include "platform/display/text/TextEditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBoundaryFinder>

#include "platform/display/Stage.h"
#include "platform/display/input/InputRouter.h"
#include "platform/display/text/TextField.h"
#include "platform/display/text/TextLayout.h"

namespace melvix::platform {
namespace {

constexpr double BLINK_MS = 530;

/// Whether a pattern as described at `TextField::restrict` lets a character in.
bool allows(const QString& pattern, QChar character) {
    bool allowed = pattern.startsWith('^');
    bool including = true;
    for (qsizetype index = 0; index < pattern.size(); ++index) {
        if (pattern[index] == '^') {
            including = !including;
            continue;
        }
        const auto take = [&] {
            return pattern[index] == '\\' && index + 1 < pattern.size() ? pattern[++index] : pattern[index];
        };
        const QChar low = take();
        const bool isRange = index + 2 < pattern.size() && pattern[index + 1] == '-';
        if (isRange) index += 2;
        const QChar high = isRange ? take() : low;
        if (character >= low && character <= high) allowed = including;
    }
    return allowed;
}

}  // namespace

TextEditor::TextEditor(TextField& field) : _field(field), _blink(BLINK_MS) {
    field.on(FocusEvent::FOCUS_IN, this, &TextEditor::changeFocus);
    field.on(FocusEvent::FOCUS_OUT, this, &TextEditor::changeFocus);
    field.on(MouseEvent::MOUSE_DOWN, this, &TextEditor::press);
    _blink.on(Timer::TIMER, this, &TextEditor::blink);
}

bool TextEditor::editable() const {
    return _field.type() == TextField::Type::Input;
}

TextInput::State TextEditor::state() const {
    const QRectF caret = _field.concatenatedMatrix().mapRect(caretArea().translated(_field.textOrigin()));
    if (_field.displayAsPassword()) return {editable(), true, {}, 0, 0, caret};
    return {editable(), false, _field.text(), _field._caret, _field._anchor, caret};
}

QRectF TextEditor::caretArea() const {
    return _field.layout().caretArea(_field._caret + int(_composition.size()));
}

void TextEditor::changeFocus(FocusEvent& event) {
    _focused = event.type() == FocusEvent::FOCUS_IN;
    _composition.clear();
    _dragging.cancelCallbacks();
    _blink.stop();
    _field._scrollX = 0;
    _field.relayout();
    revealCaret();
}

void TextEditor::blink() {
    _caretShown = !_caretShown;
    _field.contentChanged(caretArea().translated(_field.textOrigin()));
}

void TextEditor::revealCaret() {
    if (!_focused || !_field.stage()) return;

    const QRectF caret = caretArea();
    const QSizeF room = _field._size - QSizeF(2, 2) * TextField::GUTTER;
    const double mostScroll = std::max(0.0, _field.layout().size().width() + caret.width() - room.width());
    const double scroll = std::min(std::max(_field._scrollX, caret.right() - room.width()), caret.left());
    _field._scrollX = _field.wordWrap() ? 0 : std::clamp(scroll, 0.0, mostScroll);

    const auto& lines = _field.layout().lines();
    size_t first = _field.scrollV() - 1;
    while (first > 0 && lines[first].area.top() > caret.top()) --first;
    while (lines[first].area.top() < caret.top() && caret.bottom() - lines[first].area.top() > room.height()) ++first;
    _field._scrollV = int(first) + 1;

    _caretShown = true;
    if (editable()) _blink.restart();
    _field.refresh();
    _field.stage()->input().updateTextInput();
}

void TextEditor::paint(QPainter& painter, QPointF origin) const {
    if (!_focused) return;
    _field.layout().paintSelection(painter, origin, _field.selectionBeginIndex(), _field.selectionEndIndex());
    if (!_caretShown || !editable()) return;
    painter.fillRect(caretArea().translated(origin),
                     QColor::fromRgb(_field.formatBefore(_field._caret).color.value_or(0)));
}

int TextEditor::caretUnderPointer() const {
    return _field.layout().caretAt(_field.mousePosition() - _field.textOrigin());
}

void TextEditor::press(MouseEvent& event) {
    Stage* stage = _field.stage();
    if (!_focused || !stage) return;

    compose({});
    const int caret = caretUnderPointer();
    _field.setSelection(event.shiftKey ? _field._anchor : caret, caret);
    stage->on(MouseEvent::MOUSE_MOVE, &_dragging, [this](MouseEvent& move) {
        move.buttonDown ? _field.setSelection(_field._anchor, caretUnderPointer()) : _dragging.cancelCallbacks();
    });
    _field.on(MouseEvent::MOUSE_UP, &_dragging, [this] { _dragging.cancelCallbacks(); });
}

void TextEditor::pressKey(const KeyEvent& event) {
    if (const auto caret = caretAfterKey(event.keyCode)) {
        const bool sideways = event.keyCode == key::LEFT || event.keyCode == key::RIGHT;
        const bool collapses = sideways && !event.shiftKey && _field._anchor != _field._caret;
        const int edge = event.keyCode == key::LEFT ? _field.selectionBeginIndex() : _field.selectionEndIndex();
        const int target = collapses ? edge : *caret;
        return _field.setSelection(event.shiftKey ? _field._anchor : target, target);
    }
    if (event.keyCode == key::BACKSPACE) return erase(-1);
    if (event.keyCode == key::DELETE) return erase(1);
    if (event.keyCode == key::ENTER && _field.multiline()) return commit("\n");
    if (event.ctrlKey) runShortcut(event.keyCode);
}

void TextEditor::runShortcut(int keyCode) {
    if (keyCode == 'A') return _field.setSelection(0, _field.length());
    if (keyCode == 'V') return commit(QGuiApplication::clipboard()->text());

    const int begin = _field.selectionBeginIndex(), count = _field.selectionEndIndex() - begin;
    if ((keyCode != 'C' && keyCode != 'X') || count == 0 || _field.displayAsPassword()) return;
    QGuiApplication::clipboard()->setText(_field.text().sliced(begin, count));
    if (keyCode == 'X') erase(0);
}

std::optional<int> TextEditor::caretAfterKey(int keyCode) const {
    const TextLayout& layout = _field.layout();
    const QRectF caret = layout.caretArea(_field._caret);
    switch (keyCode) {
        case key::LEFT: return step(_field._caret, -1);
        case key::RIGHT: return step(_field._caret, 1);
        case key::HOME: return layout.lineOf(_field._caret).begin();
        case key::END: return layout.lineOf(_field._caret).end();
        case key::UP: return layout.caretAt({caret.left(), caret.top() - 1});
        case key::DOWN: return layout.caretAt({caret.left(), caret.bottom() + caret.height() / 2});
        default: return std::nullopt;
    }
}

int TextEditor::step(int from, int direction) const {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, _field.text());
    characters.setPosition(from);
    const auto next = int(direction < 0 ? characters.toPreviousBoundary() : characters.toNextBoundary());
    return next < 0 ? from : next;
}

void TextEditor::erase(int direction) {
    if (!editable()) return;
    if (direction != 0 && _field._anchor == _field._caret) _field._anchor = step(_field._caret, direction);
    if (_field._anchor != _field._caret) replaceSelection({});
}

void TextEditor::commit(const QString& text) {
    if (!editable()) return;
    const auto keep = refOf(&_field);
    compose({});
    if (text.isEmpty()) return erase(0);
    if (!_field.dispatchEvent(TextEvent(TextEvent::TEXT_INPUT, text, true, true))) return;
    if (const QString typed = admitted(text); !typed.isEmpty()) replaceSelection(typed);
}

void TextEditor::compose(const QString& text) {
    if (!editable() || text == _composition) return;
    _composition = text;
    _field.relayout();
    revealCaret();
}

void TextEditor::selectAroundCaret(int offset, int length) {
    _field.setSelection(_field._caret + offset, _field._caret + offset + length);
}

QString TextEditor::admitted(const QString& text) const {
    const auto& pattern = _field.restrict();
    const QString normalized = RichText(text, {}).plain();
    QString result;
    for (const QChar character : normalized) {
        if (character < ' ' && !(character == '\n' && _field.multiline())) continue;
        // A letter that is allowed only in its other case is taken in that case.
        for (const QChar form : {character, character.toUpper(), character.toLower()}) {
            if (pattern && !allows(*pattern, form)) continue;
            result += form;
            break;
        }
    }
    if (_field.maxChars() <= 0) return result;

    const int kept = _field.length() - (_field.selectionEndIndex() - _field.selectionBeginIndex());
    result.truncate(std::max(0, _field.maxChars() - kept));
    if (!result.isEmpty() && result.back().isHighSurrogate()) result.chop(1);
    return result;
}

void TextEditor::replaceSelection(const QString& text) {
    const int begin = _field.selectionBeginIndex();
    _field._text.replace(begin, _field.selectionEndIndex(), text, _field.formatBefore(begin));
    _field._caret = _field._anchor = begin + int(text.size());
    _field.relayout();
    revealCaret();
    _field.dispatchEvent(Event(Event::CHANGE, true));
}

}  // namespace melvix::platform
