#pragma once

#include "platform/core/Basics.h"

namespace melvix::platform {

/// The event thread's loop.
class EventLoop {
public:
    /// Runs until `exit`, and returns its code.
    static int run();
    static void exit(int code = 0);

    /// For tools and tests: handles events until `done` holds (true) or `timeoutMs` of real time have passed (false).
    static bool runUntil(const std::function<bool()>& done, int timeoutMs);

    /// Hands `action` to the event thread. The one function here that any thread may call.
    static void post(Action action);

    /// Once the events that wait have been handled, gives back to the system what the allocator keeps in its heap of
    /// memory that has been freed; once for all calls until then.
    static void giveMemoryBack();
};

}  // namespace melvix::platform
