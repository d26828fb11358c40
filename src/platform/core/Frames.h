#pragma once

#include <chrono>

#include "platform/core/EventDispatcher.h"

namespace melvix::platform {

/// The frame beat. A frame sends `Event::ENTER_FRAME` to all who listen and then paints; no frame runs while nobody
/// listens and nothing waits to be painted.
class Frames {
public:
    static constexpr int PER_SECOND = 60;

    /// Runs `action` once, at the end of the frame in progress or else of the next one.
    static void atFrameEnd(const Object* owner, Action action);

    static std::chrono::microseconds nextFrameTime();

private:
    friend class EventDispatcher;

    static void enrol(EventDispatcher& dispatcher);
    static void request();
    static void run();
};

}  // namespace melvix::platform
