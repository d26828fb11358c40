#pragma once

#include "lesson/VxStepText.h"

namespace melvix::lesson {

/// The texts that a seek has made, typed on as its walk comes to later times, each as far as its own clock would
/// have typed it.
class TypingOn {
public:
    /// A text that began at `stamp` and is typed as far as by `typedTo`, in milliseconds. One noted again begins anew,
    /// as the remark board types each remark in the same field, from its own start.
    void note(const Ref<VxStepText>& text, double stamp, double typedTo);
    void typeOn(double now);
    void clear() { _texts.clear(); }

private:
    struct Typing {
        std::weak_ptr<VxStepText> text;
        double stamp = 0;
        double typedTo = 0;
    };

    std::vector<Typing> _texts;
};

}  // namespace melvix::lesson
