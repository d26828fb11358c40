/*
 * Turns the bytes of an FLV tag into a message, and judges media messages by their first two
 * payload bytes alone.
 */
#include "platform/rtmp/wire/FlvTags.h"

namespace melvix::platform::flv {

std::optional<RtmpMessage> readTag(ByteReader& input) {
    constexpr int streamIdBytes = 3;
    RtmpMessage tag{.type = RtmpMessage::Type(input.readUint8())};
    const uint32_t length = input.readUint24();
    tag.timestamp = input.readUint24();
    // The fourth byte is the top one: 0x000010 followed by 0x01 gives 0x01000010.
    tag.timestamp |= uint32_t(input.readUint8()) << 24;
    input.skip(streamIdBytes);
    tag.payload = input.readBytes(length);
    if (!input.ok()) return {};
    // Comes after the check, so a whole tag counts even when the size field behind it is cut.
    input.setPosition(input.position() + qsizetype(sizeof(uint32_t)));
    return tag;
}

bool isCodecHeader(const RtmpMessage& message) {
    if (!message.isMedia() || message.payload.size() < 2 || message.payload[1] != 0) return false;
    // Unsigned, so that 0xAF shifts to 10, which is AAC, and not to a negative number.
    const uint8_t first = message.payload[0];
    return message.type == RtmpMessage::Type::Audio
               ? AudioFormat(first >> 4) == AudioFormat::Aac
               : VideoFormat(first & 0x0F) == VideoFormat::H264 && FrameType(first >> 4) != FrameType::Notice;
}

bool isKeyFrame(const RtmpMessage& message) {
    constexpr char h264Picture = 1;
    if (message.type != RtmpMessage::Type::Video || message.payload.size() < 2) return false;
    const uint8_t first = message.payload[0];
    // 0x17 is an H.264 key frame and needs the second byte too; 0x12, H.263, is settled by the
    // first.
    return FrameType(first >> 4) == FrameType::Key &&
           (VideoFormat(first & 0x0F) != VideoFormat::H264 || message.payload[1] == h264Picture);
}

}  // namespace melvix::platform::flv
