#pragma once

#include "peers/Ffmpeg.h"

namespace melvix::test {

/// A PulseAudio server with two null sinks: "speakers", the default, and "room", which the default microphone hears.
/// This process and those that it starts use it. Speakers and microphones that were open before it find it within
/// seconds, as they find a desktop's sound server that was restarted.
class PulseAudio {
public:
    /// Throws when it does not come up.
    PulseAudio();

    /// Mono samples at `SAMPLE_RATE` of all that the speakers have played since the first call.
    const std::vector<int16_t>& heard();
    /// The last `seconds` of that.
    std::span<const int16_t> lastHeard(double seconds);
    /// Waits until that much more has been heard.
    [[nodiscard]] bool listenFor(double seconds);

    /// Plays a tone to the microphone from now on.
    void soundInRoom(int hertz);

private:
    std::unique_ptr<ChildProcess> _server;
    std::unique_ptr<ChildProcess> _recorder;
    std::unique_ptr<ChildProcess> _player;
    std::vector<int16_t> _heard;
};

}  // namespace melvix::test
