#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <map>
#include <optional>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// The time and the list of everything that waits for it: the machinery under `Clock`, `Timer` and `Frames`.
/// It sleeps until the earliest task is due, so an idle application uses no processor.
class Scheduler {
public:
    using Time = std::chrono::microseconds;
    /// When a task is due, and its place among those due together.
    using Ticket = std::pair<Time, uint64_t>;

    static Scheduler& instance();

    Time now() const;
    Ticket schedule(Time due, Action task);
    void cancel(const Ticket& ticket);

    /// Stops time at the next whole second, or lets it run on from where it stands.
    void setManual(bool manual);
    bool manual() const { return _manualNow.has_value(); }
    /// Moves stopped time to `end`, running each task at the moment it is due.
    void advanceTo(Time end);

private:
    Scheduler();

    void runDue();
    void runFirst();
    void arm();

    QElapsedTimer _elapsed;
    Time _offset{0};
    std::optional<Time> _manualNow;
    std::map<Ticket, Action> _tasks;
    uint64_t _issued = 0;
    QPointer<QTimer> _wakeUp;
};

}  // namespace melvix::platform
