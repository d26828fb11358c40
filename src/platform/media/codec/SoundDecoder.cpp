/*
 * Decodes one packet and resamples each decoded frame straight into a buffer that is reused for
 * every call.
 */
#include "platform/media/codec/SoundDecoder.h"

#include "platform/core/Limits.h"

namespace melvix::platform {

std::span<const StereoFrame> SoundDecoder::decode(const MediaPacket& packet) {
    _frames.clear();
    _decoder.decode(packet, [this](const AVFrame& frame) {
        // Checked before converting, so the last frame taken may still carry the total past the
        // limit.
        if (std::ssize(_frames) > framesOf(limits::MAX_AUDIO_PACKET_SECONDS)) return;
        const SoundFormat format{AVSampleFormat(frame.format), frame.sample_rate, frame.ch_layout.nb_channels};
        _resampler.convert(format, frame.extended_data, frame.nb_samples, _frames);
    });
    return _frames;
}

void SoundDecoder::reset() {
    _decoder.reset();
    _resampler.reset();
}

}  // namespace melvix::platform
