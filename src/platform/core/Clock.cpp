/*
 * Time and delays both come from `Scheduler::instance()`, so actions fall due by the same clock
 * that `now` and `seconds` report.
 */
#include "platform/core/Clock.h"

#include <QRandomGenerator>

#include <cmath>

#include "platform/core/Scheduler.h"

namespace melvix::platform {
namespace {

// Shared by reference, so `seedRandom` replaces the secure seed for all later `random` calls and
// makes their sequence repeatable.
QRandomGenerator& generator() {
    static QRandomGenerator instance = QRandomGenerator::securelySeeded();
    return instance;
}

}  // namespace

qint64 Clock::now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Scheduler::instance().now()).count();
}

double Clock::seconds() {
    return std::chrono::duration<double>(Scheduler::instance().now()).count();
}

QDateTime Clock::dateTime() {
    return QDateTime::currentDateTime();
}

double Clock::random() {
    return generator().generateDouble();
}

void Clock::seedRandom(uint32_t seed) {
    generator().seed(seed);
}

void callLater(const Object* owner, Action action) {
    callAfter(0, owner, std::move(action));
}

void callAfter(double milliseconds, const Object* owner, Action action) {
    auto& scheduler = Scheduler::instance();
    // Whole microseconds: 16.6667 ms becomes 16667. A negative delay counts as 0.
    const Scheduler::Time wait(std::llround(std::max(0.0, milliseconds) * 1000));
    scheduler.schedule(scheduler.now() + wait, owner->guard(std::move(action)));
}

}  // namespace melvix::platform
