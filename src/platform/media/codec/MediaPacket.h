#pragma once

#include "platform/media/codec/Ffmpeg.h"

namespace melvix::platform {

/// What a decoder must be told before its first packet.
struct CodecSetup {
    AVCodecID id = AV_CODEC_ID_NONE;
    int sampleRate = 0;
    int channels = 0;
    QByteArray header;

    bool operator==(const CodecSetup&) const = default;
};

/// Compressed sound, or one compressed picture.
struct MediaPacket {
    /// The bound on every time of a stream, so that it can be counted in samples.
    static constexpr double MAX_SECONDS = 1e9;

    bool isVideo = false;
    bool isKeyFrame = false;
    double time = 0;  ///< the seconds into the stream at which it is decoded
    CodecSetup codec;
    QByteArray data;
    /// How much later than `time` a picture shows: pictures may be decoded before others that show earlier.
    double presentationDelay = 0;

    /// The seconds into the stream at which it shows.
    double presentationTime() const { return time + presentationDelay; }
};

/// Between 0 and `MediaPacket::MAX_SECONDS`; not-a-number is 0.
inline double boundedTime(double seconds) {
    return seconds > 0 ? std::min(seconds, MediaPacket::MAX_SECONDS) : 0;
}

}  // namespace melvix::platform
