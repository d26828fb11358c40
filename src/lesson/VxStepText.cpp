#include "lesson/VxStepText.h"

namespace melvix::lesson {

VxStepText::VxStepText(const QString& text, int32_t fontcolor, int32_t bgcolor, int32_t border, double size,
                       bool showStep)
    : VxText(text, fontcolor, bgcolor, border, size), isStep(showStep) {
    _timer.on(Timer::TIMER, this, [this] { reveal(_shown + 1); });
    // The base could only show it; a given text is measured and typed out like any other.
    if (!text.isEmpty()) setText(text);
}

void VxStepText::setText(const QString& text) {
    _timer.stop();
    _fullText = text;
    _withReturns = text.contains('\r');
    _shown = 0;
    _typed = 0;
    VxText::setText(text);
    autoGrow();
    _fullSize = {VxText::width(), VxText::height()};
    if (isStep) {
        VxText::setText({});
        _timer.setDelay(speed);
        _timer.start();
    }
    setVisible(true);
}

void VxStepText::reveal(qsizetype characters) {
    _shown = std::min(characters, _fullText.size());
    // Half of a surrogate pair would flash as a box.
    const bool splitsPair = _shown < _fullText.size() && _fullText[_shown].isLowSurrogate();
    const qsizetype typed = splitsPair ? _shown - 1 : _shown;
    // What is typed is added to the end, so that only the end is laid out and painted again. A return and a line
    // feed are read as one line break together, so a text with returns is set whole each time.
    const auto field = textField();
    if (field && !_withReturns && field->length() == _typed && typed >= _typed) {
        field->appendText(_fullText.sliced(_typed, typed - _typed));
    } else {
        VxText::setText(_fullText.left(typed));
    }
    _typed = field ? field->length() : 0;
    autoGrow();
    if (_shown < _fullText.size()) return;
    _timer.stop();
    dispatch(Event::COMPLETE);
}

void VxStepText::skipAhead(double milliseconds) {
    const double characters = milliseconds / std::max(1.0, _timer.delay());
    if (_timer.running() && characters >= 1) reveal(_shown + qsizetype(std::min(characters, double(_fullText.size()))));
}

void VxStepText::unsetup() {
    _timer.stop();
    VxText::unsetup();
}

}  // namespace melvix::lesson
