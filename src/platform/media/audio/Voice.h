#pragma once

#include <deque>
#include <span>

#include "platform/media/audio/StereoFrame.h"

namespace melvix::platform {

/// One line of sound into the mixer. Positions count frames since it was made or cleared.
class Voice {
public:
    Voice() = default;
    Voice(const Voice&) = delete;
    ~Voice() { pause(); }

    void append(std::span<const StereoFrame> frames);
    void padTo(int64_t position);
    int64_t written() const { return _written; }
    /// How far it has come out of the speakers. It stands still in a pause, and at `written`.
    int64_t heard();

    void play();
    /// What the device held and had not yet played is played again after it, so `heard` never jumps.
    void pause();
    void skipTo(int64_t position);
    /// Pauses, and goes back to an empty line.
    void clear();

    /// From 0 to 1.
    void setVolume(double volume);

private:
    friend class Mixer;

    /// A run of this voice's frames in the mixer's output.
    struct Stretch {
        int64_t outputStart;
        int64_t start;
        int64_t count;
    };

    // These two run under the mixer's lock.
    /// Takes up to `count` frames for the output from `outputStart` on, and adds them to `output` unless that is null.
    void mix(StereoFrame* output, int64_t outputStart, int64_t count);
    void forgetBefore(int64_t position);

    std::deque<StereoFrame> _frames;  ///< from `_heard` to `_written`
    std::deque<Stretch> _stretches;
    int64_t _written = 0;
    int64_t _mixed = 0;
    int64_t _heard = 0;
    float _volume = 1;
    bool _playing = false;
};

}  // namespace melvix::platform
