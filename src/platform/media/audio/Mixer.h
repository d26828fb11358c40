#pragma once

#include <mutex>
#include <vector>

#include "platform/core/Timer.h"
#include "platform/media/audio/Speakers.h"

namespace melvix::platform {

class Voice;

/// Sums the playing voices for the speakers, and knows how much of the sum has been heard. Without speakers, while
/// they connect, and under a `ManualClock`, the sum goes nowhere at the pace of `Clock`. For the event thread.
class Mixer : public Object {
public:
    static Mixer& instance();

    /// Keeps the speakers' thread out, and brings the output up to the present.
    [[nodiscard]] std::unique_lock<std::mutex> lock();
    /// The frames of output that had been heard when the lock was last taken.
    int64_t played() const { return _played; }

    void add(Voice* voice);
    void remove(Voice* voice);

    /// For echo cancelling, under the lock: the output from `position` on, in mono. What the speakers were not given
    /// within the last second is silence.
    void copyOutput(int64_t position, std::span<int16_t> samples) const;

private:
    Mixer();

    void render(std::span<StereoFrame> output);
    void chooseOutput();
    void openSpeakers();
    void closeSpeakers();
    void leaveLostSpeakers();
    bool followsSpeakers() const { return _speakers && _speakersRendered; }
    void watchSpeakers();
    void followClock();

    std::mutex _mutex;
    std::vector<Voice*> _voices;
    std::unique_ptr<Speakers> _speakers;
    bool _speakersRendered = false;  ///< under the lock: the output is theirs from then on
    std::vector<int16_t> _recent;    ///< a ring
    Timer _watchdog;
    int64_t _rendered = 0;
    int64_t _played = 0;
    int64_t _origin = 0;  ///< the output's position when the speakers or the clock took over
    double _clockOrigin = 0;
    int64_t _playedAtLastWatch = 0;
    bool _idleAtLastWatch = false;
    double _retryAt = 0;
    static constexpr double FIRST_RETRY_SECONDS = 2;
    double _retrySeconds = FIRST_RETRY_SECONDS;  ///< doubles with each failure, as every try holds the streams up
};

}  // namespace melvix::platform
