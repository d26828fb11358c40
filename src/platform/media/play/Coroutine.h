#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Lets code that can only block, such as a library's reader, wait for the event thread. The body has a thread, but
/// runs only within `resume`, so the two share their data without locks.
class Coroutine {
public:
    explicit Coroutine(Action body);
    /// Runs the body to its end, with every `yield` false.
    ~Coroutine();

    /// Runs the body until it yields or ends.
    void resume();
    /// For the body: waits for the next `resume`. False when it is to end.
    [[nodiscard]] bool yield();
    bool ended() const { return _ended; }

private:
    void handTurn(bool toBody);
    void awaitTurn(bool ofBody);

    std::mutex _mutex;
    std::condition_variable _turnChanged;
    bool _bodyRuns = false;
    bool _cancelled = false;
    bool _ended = false;
    std::thread _thread;
};

}  // namespace melvix::platform
