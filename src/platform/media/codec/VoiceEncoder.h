#pragma once

#include <span>

#include "platform/media/Microphone.h"
#include "platform/media/codec/Resampler.h"

namespace melvix::platform {

/// Encodes mono sound of the mixer's rate into the payloads of audio messages.
class VoiceEncoder {
public:
    struct Packet {
        QByteArray payload;
        double seconds;  ///< how long it sounds
    };

    explicit VoiceEncoder(const Microphone::Settings& settings);

    std::vector<Packet> encode(std::span<const int16_t> samples);

private:
    struct Format;

    VoiceEncoder(const Format& format, const Microphone::Settings& settings);
    static Format formatOf(const Microphone::Settings& settings);

    av::Owned<AVCodecContext> _context;
    av::Owned<AVFrame> _frame{av_frame_alloc()};
    Resampler _resampler;
    std::vector<uint8_t> _samples;
    QByteArray _packet;
    char _flags;
    int _framesPerPacket;
    int _framesInPacket = 0;
};

}  // namespace melvix::platform
