#pragma once

#include <optional>
#include <type_traits>

#include "platform/core/Object.h"

namespace melvix::platform {

/// Marks, while it exists, work that will end by itself in real time: a request, a file read, a decoding.
/// `ManualClock::settle` waits for it.
class PendingWork {
public:
    PendingWork();
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;
    ~PendingWork();

    static int count();
};

/// Whether work may wait on something outside it (bytes still arriving, another thread). Such work gets a thread of
/// its own: the shared workers are as many as the processors, and one that waits would hold decoding up behind it.
enum class Waits { No, Yes };

/// Runs `work` on a worker and then `done` on the event thread, unless `owner` has ended. `work` may touch only what
/// it captured by value.
void runInBackground(const Object* owner, Action work, Action done, Waits waits = Waits::No);

/// The same, handing what `work` returns to `done`.
template <class Work, class Done>
void computeInBackground(const Object* owner, Work work, Done done, Waits waits = Waits::No) {
    auto result = std::make_shared<std::optional<std::invoke_result_t<Work&>>>();
    runInBackground(
        owner, [result, work = std::move(work)]() mutable { result->emplace(work()); },
        [result, done = std::move(done)]() mutable { done(std::move(**result)); }, waits);
}

/// Until every worker of both kinds has ended. For the end of the program.
void waitForBackgroundWork();

}  // namespace melvix::platform
