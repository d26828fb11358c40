#pragma once

#include <span>

#include "platform/media/audio/StereoFrame.h"
#include "platform/media/codec/Decoder.h"
#include "platform/media/codec/Resampler.h"

namespace melvix::platform {

/// Decodes sound into the mixer's format.
class SoundDecoder {
public:
    /// Valid until the next call.
    std::span<const StereoFrame> decode(const MediaPacket& packet);
    void reset();

private:
    Decoder _decoder;
    Resampler _resampler{{AV_SAMPLE_FMT_S16, MIX_RATE, 2}};
    std::vector<StereoFrame> _frames;
};

}  // namespace melvix::platform
