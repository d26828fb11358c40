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

/// Runs `work` on a worker and then `done` on the event thread, unless `owner` has ended. `work` may touch only what
/// it captured by value.
void runInBackground(const Object* owner, Action work, Action done);

/// The same, handing what `work` returns to `done`.
template <class Work, class Done>
void computeInBackground(const Object* owner, Work work, Done done) {
    auto result = std::make_shared<std::optional<std::invoke_result_t<Work&>>>();
    runInBackground(
        owner, [result, work = std::move(work)]() mutable { result->emplace(work()); },
        [result, done = std::move(done)]() mutable { done(std::move(**result)); });
}

}  // namespace melvix::platform
