#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <span>

#include "platform/media/audio/StereoFrame.h"

class QThread;

namespace melvix::platform {

/// The sound server's default output. It is fed on a thread of its own, so that a busy event thread is not heard. Once
/// the server is lost, they play no more, and new speakers are made when one answers again.
class Speakers {
public:
    using Render = std::function<void(std::span<StereoFrame>)>;

    static bool exist();

    /// `render` runs on that thread.
    explicit Speakers(Render render);
    ~Speakers();

    /// The frames that have been heard since it was opened.
    int64_t played() const;

private:
    using SteadyClock = std::chrono::steady_clock;

    void run();
    void notePlayed(int64_t frames);

    Render _render;
    mutable std::mutex _mutex;
    int64_t _played = 0;
    SteadyClock::time_point _playedAt;
    std::atomic<bool> _stopping = false;
    std::unique_ptr<QThread> _thread;
};

}  // namespace melvix::platform
