#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <span>
#include <vector>

#include "platform/media/audio/StereoFrame.h"

class QThread;

namespace melvix::platform {

class SoundServerStream;

/// The sound server's default output. It is fed on a thread of its own, so that a busy event thread is not heard, and
/// it connects there, so that a server that does not answer holds nothing up. Once the server is lost, or was not
/// found, they play no more; new speakers find one that answers again.
class Speakers {
public:
    using Render = std::function<void(std::span<StereoFrame>)>;

    /// `render` runs on that thread, once the server asks for sound.
    explicit Speakers(Render render);
    ~Speakers();

    /// The frames that have been heard since they were first rendered.
    int64_t played() const;
    /// They play no more.
    bool lost() const { return _lost; }

private:
    using SteadyClock = std::chrono::steady_clock;

    void run();
    void feed(SoundServerStream& stream, std::vector<StereoFrame>& frames);
    void notePlayed(int64_t frames);

    Render _render;
    mutable std::mutex _mutex;
    int64_t _played = 0;
    SteadyClock::time_point _playedAt;
    std::atomic<bool> _stopping = false;
    std::atomic<bool> _lost = false;
    std::unique_ptr<QThread> _thread;
};

}  // namespace melvix::platform
