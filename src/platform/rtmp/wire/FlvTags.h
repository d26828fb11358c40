#pragma once

#include <optional>

#include "platform/core/ByteReader.h"
#include "platform/rtmp/wire/RtmpMessage.h"

/// The tags of which FLV files and aggregate messages are made, and what the first bytes of a media tag say.
namespace melvix::platform::flv {

enum class AudioFormat : uint8_t {
    Mp3 = 2,
    Nellymoser16k = 4,
    Nellymoser8k = 5,
    Nellymoser = 6,
    ALaw = 7,
    MuLaw = 8,
    Aac = 10,
    Speex = 11,
    Mp3At8k = 14,
};
enum class VideoFormat : uint8_t { H263 = 2, Vp6 = 4, Vp6Alpha = 5, H264 = 7 };
enum class FrameType : uint8_t { Key = 1, Inter = 2, Notice = 5 };

/// The tag at the position, with the size field behind it skipped; nothing when it is cut.
std::optional<RtmpMessage> readTag(ByteReader& input);

/// Whether the message holds the set-up of an AAC or H.264 decoder.
bool isCodecHeader(const RtmpMessage& message);
/// Whether it holds a picture at which decoding can begin.
bool isKeyFrame(const RtmpMessage& message);

}  // namespace melvix::platform::flv
