#include "platform/core/Scheduler.h"

#include <QCoreApplication>

#include "platform/core/UncaughtErrors.h"

namespace melvix::platform {

using namespace std::chrono;

Scheduler& Scheduler::instance() {
    // Never destroyed: other process-wide objects cancel their tasks as the process ends.
    static auto& scheduler = *new Scheduler;
    return scheduler;
}

Scheduler::Scheduler() {
    _elapsed.start();
}

Scheduler::Time Scheduler::now() const {
    return _manualNow ? *_manualNow : duration_cast<Time>(nanoseconds(_elapsed.nsecsElapsed())) + _offset;
}

Scheduler::Ticket Scheduler::schedule(Time due, Action task) {
    const Ticket ticket{due, ++_issued};
    if (const auto placed = _tasks.emplace(ticket, std::move(task)).first; placed == _tasks.begin()) arm();
    return ticket;
}

void Scheduler::cancel(const Ticket& ticket) {
    // The task's captures die outside the map, as they may cancel other tasks.
    const auto cancelled = _tasks.extract(ticket);
}

void Scheduler::setManual(bool manual) {
    const Time before = now();
    _manualNow.reset();
    if (manual) {
        _manualNow = ceil<seconds>(before);
    } else {
        _offset += before - now();
    }
    arm();
}

void Scheduler::advanceTo(Time end) {
    while (!_tasks.empty() && _tasks.begin()->first.first <= end) {
        _manualNow = std::max(now(), _tasks.begin()->first.first);
        runFirst();
    }
    _manualNow = std::max(now(), end);
    arm();
}

void Scheduler::runDue() {
    // What falls due meanwhile waits for the next turn, so that input and sockets are never starved.
    const Ticket last{now(), _issued};
    while (!_tasks.empty() && _tasks.begin()->first <= last) runFirst();
    arm();
}

void Scheduler::runFirst() {
    const auto task = _tasks.extract(_tasks.begin());
    runProtected(task.mapped());
}

void Scheduler::arm() {
    if (_tasks.empty() || !QCoreApplication::instance()) return;

    const auto wait = std::max(0ms, ceil<milliseconds>(_tasks.begin()->first.first - now()));
    if (_manualNow && wait > 0ms) return;

    if (!_wakeUp) {
        _wakeUp = new QTimer(QCoreApplication::instance());
        _wakeUp->setSingleShot(true);
        _wakeUp->setTimerType(Qt::PreciseTimer);
        _wakeUp->callOnTimeout([this] { runDue(); });
    }
    _wakeUp->start(std::min<milliseconds>(wait, 1h));
}

}  // namespace melvix::platform
