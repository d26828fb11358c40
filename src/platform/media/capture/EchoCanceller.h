#pragma once

#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>

#include <span>

#include "platform/media/audio/StereoFrame.h"

namespace melvix::platform {

/// Cleans a microphone's sound, block by block: of the echo of the speakers, and of steady noise.
class EchoCanceller {
public:
    static constexpr int BLOCK_SAMPLES = MIX_RATE / 50;

    /// `noiseDecibels` is negative, or 0 to leave the noise.
    EchoCanceller(bool cancelsEcho, int noiseDecibels);

    /// `played` is what the speakers gave out at about that time, and no later than its echo came in.
    void clean(std::span<int16_t, BLOCK_SAMPLES> recorded, std::span<const int16_t, BLOCK_SAMPLES> played);

private:
    struct Release {
        void operator()(SpeexEchoState* state) const { speex_echo_state_destroy(state); }
        void operator()(SpeexPreprocessState* state) const { speex_preprocess_state_destroy(state); }
    };

    std::unique_ptr<SpeexEchoState, Release> _echo;
    std::unique_ptr<SpeexPreprocessState, Release> _residue;
};

}  // namespace melvix::platform
