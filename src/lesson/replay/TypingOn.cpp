#include "lesson/replay/TypingOn.h"

namespace melvix::lesson {

void TypingOn::note(const Ref<VxStepText>& text, double stamp, double typedTo) {
    if (!text) return;
    std::erase_if(_texts, [&](const Typing& typing) { return typing.text.lock() == text; });
    _texts.push_back({text, stamp, typedTo});
}

void TypingOn::typeOn(double now) {
    for (auto& [typing, stamp, typedTo] : _texts) {
        // In whole characters from the text's start, as its clock would count them.
        const auto text = typing.lock();
        const double step = text ? std::max(1U, text->speed) : 1;
        if (text) text->skipAhead((std::floor((now - stamp) / step) - std::floor((typedTo - stamp) / step)) * step);
        typedTo = now;
    }
}

}  // namespace melvix::lesson
