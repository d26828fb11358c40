#pragma once

#include "lesson/RecorderSettings.h"
#include "lesson/file/MouseAction.h"
#include "platform/core/IGetTimer.h"

namespace melvix::recorder {

using lesson::MouseAction;
using lesson::RecorderSettings;

/// Tells the teacher, through the application's message box.
void report(const QString& message);

/// The records of a lesson as it is being made, and the clock that stamps them. Without a clock the time is 0.
class Recording {
public:
    /// The most stamps, or bytes of a text, that a reader which takes 16-bit counts as signed can read.
    static constexpr int LONGEST = INT16_MAX;

    explicit Recording(Ref<IGetTimer> clock) : _clock(std::move(clock)) {}

    /// Whether a record can hold `text`; the teacher is told when it cannot.
    static bool accepts(const QString& text);

    const Ref<IGetTimer>& clock() const { return _clock; }
    const Ref<lesson::ActionList>& actions() const { return _actions; }

    /// A record with one stamp, which is not in the list yet.
    Ref<MouseAction> prepare(uint32_t code) const;
    void stamp(MouseAction& record) const { record.setTime(seconds() * MILLISECONDS); }
    MouseAction& add(Ref<MouseAction> record) { return *_actions->emplace_back(std::move(record)); }
    MouseAction& add(uint32_t code) { return add(prepare(code)); }
    /// Stamped a second ago, unless the lesson is younger than that.
    MouseAction& addEarly(uint32_t code);

    /// The record that waits for a press, if it has this code.
    Ref<MouseAction> pending(uint32_t code) const {
        return _nowAction && _nowAction->action == code ? _nowAction : nullptr;
    }
    void setPending(Ref<MouseAction> record) { _nowAction = std::move(record); }
    void dropPending() { _nowAction.reset(); }

private:
    static constexpr double MILLISECONDS = 1000;

    double seconds() const { return _clock ? _clock->time() : 0; }

    Ref<IGetTimer> _clock;
    const Ref<lesson::ActionList> _actions = make<lesson::ActionList>();
    Ref<MouseAction> _nowAction;
};

}  // namespace melvix::recorder
