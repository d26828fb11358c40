/*
 * Runs each block of recorded samples through Speex: through the echo canceller if that was asked
 * for, then through the preprocessor.
 */
#include "platform/media/capture/EchoCanceller.h"

namespace melvix::platform {
namespace {

/// The longest way from the speakers to the recording, the devices' own delays included: 300 ms.
constexpr int TAIL_BLOCKS = 15;

}  // namespace

EchoCanceller::EchoCanceller(bool cancelsEcho, int noiseDecibels) {
    // With neither state made, `clean` leaves the samples as they are.
    if (!cancelsEcho && noiseDecibels >= 0) return;
    int rate = MIX_RATE;
    int noise = std::min(noiseDecibels, 0);
    _residue.reset(speex_preprocess_state_init(BLOCK_SAMPLES, rate));
    speex_preprocess_ctl(_residue.get(), SPEEX_PREPROCESS_SET_NOISE_SUPPRESS, &noise);
    if (!cancelsEcho) return;

    // A block is 44100 / 50 = 882 samples, so the tail is 13230 samples, or 300 ms.
    _echo.reset(speex_echo_state_init(BLOCK_SAMPLES, BLOCK_SAMPLES * TAIL_BLOCKS));
    speex_echo_ctl(_echo.get(), SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
    // The preprocessor reads the canceller's state to damp what echo is left, so that state must
    // live as long as it is used here.
    speex_preprocess_ctl(_residue.get(), SPEEX_PREPROCESS_SET_ECHO_STATE, _echo.get());
}

void EchoCanceller::clean(std::span<int16_t, BLOCK_SAMPLES> recorded, std::span<const int16_t, BLOCK_SAMPLES> played) {
    if (_echo) {
        std::array<int16_t, BLOCK_SAMPLES> cleaned;
        speex_echo_cancellation(_echo.get(), recorded.data(), played.data(), cleaned.data());
        std::ranges::copy(cleaned, recorded.begin());
    }
    if (_residue) speex_preprocess_run(_residue.get(), recorded.data());
}

}  // namespace melvix::platform
