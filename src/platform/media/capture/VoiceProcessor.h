#pragma once

#include "platform/media/capture/EchoCanceller.h"
#include "platform/media/codec/VoiceEncoder.h"

namespace melvix::platform {

/// The way from a microphone's samples to packets: echo and noise, gain, the silence cut, the codec.
class VoiceProcessor {
public:
    explicit VoiceProcessor(const Microphone::Settings& settings);

    /// `samples` have just been recorded.
    std::vector<CaptureEvent> process(std::span<const int16_t> samples);

private:
    using Block = std::span<int16_t, EchoCanceller::BLOCK_SAMPLES>;

    void alignWithSpeakers();
    void clean(Block block);
    /// Says whether the block is to be sent.
    bool amplify(Block block);

    Microphone::Settings _settings;
    EchoCanceller _canceller;
    VoiceEncoder _encoder;
    std::vector<int16_t> _waiting;
    double _alignedAt = -INFINITY;
    int64_t _playedPosition = 0;    ///< of the mixer's output, that goes with the first waiting sample
    std::optional<double> _moment;  ///< of the next packet
    double _quietMs = 0;
};

}  // namespace melvix::platform
