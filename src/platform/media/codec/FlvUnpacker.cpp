/*
 * Splits the payload of an FLV audio or video message into a codec setup and compressed data. The
 * first byte tells the format, and what is left after the format's own prefix is the data. AAC and
 * H.264 headers come in messages of their own; they are stored and go along with later packets of
 * that codec, so that a decoder can be opened at any of these.
 */
#include "platform/media/codec/FlvUnpacker.h"

#include "platform/rtmp/wire/FlvTags.h"

namespace melvix::platform {
namespace {

/// Between the first byte and the data: the kind of packet, and for H.264 the delay of its showing.
constexpr int AAC_PREFIX_BYTES = 1;
constexpr int H264_PREFIX_BYTES = 4;

// The top four bits are the format, the next two the rate, the lowest the channels: 0x6A is
// Nellymoser with rate 2, so 44100 >> 1 = 22050, and one channel.
CodecSetup soundSetup(uint8_t flags) {
    const int rate = 44100 >> (3 - (flags >> 2 & 3));
    const int channels = 1 + (flags & 1);
    switch (flv::AudioFormat(flags >> 4)) {
        case flv::AudioFormat::Mp3:
        case flv::AudioFormat::Mp3At8k: return {AV_CODEC_ID_MP3};
        case flv::AudioFormat::Aac: return {AV_CODEC_ID_AAC};
        case flv::AudioFormat::Nellymoser: return {AV_CODEC_ID_NELLYMOSER, rate, 1};
        case flv::AudioFormat::Nellymoser8k: return {AV_CODEC_ID_NELLYMOSER, 8000, 1};
        case flv::AudioFormat::Nellymoser16k: return {AV_CODEC_ID_NELLYMOSER, 16000, 1};
        case flv::AudioFormat::Speex: return {AV_CODEC_ID_SPEEX, 16000, 1};
        case flv::AudioFormat::ALaw: return {AV_CODEC_ID_PCM_ALAW, 8000, channels};
        case flv::AudioFormat::MuLaw: return {AV_CODEC_ID_PCM_MULAW, 8000, channels};
    }
    // A format not listed gets an empty setup, for which `Decoder` finds no codec.
    return {};
}

}  // namespace

std::optional<MediaPacket> FlvUnpacker::unpack(const RtmpMessage& message) {
    const bool isVideo = message.type == RtmpMessage::Type::Video;
    ByteReader input(message.payload);
    MediaPacket packet = isVideo ? unpackPicture(input) : unpackSound(input);
    packet.isKeyFrame = flv::isKeyFrame(message);
    packet.data = input.readRest();

    // The first byte and the prefix have been read by now, so the stored bytes are the header
    // alone.
    if (flv::isCodecHeader(message)) {
        (isVideo ? _h264Header : _aacHeader) = packet.data;
        return {};
    }
    return packet.data.isEmpty() ? std::nullopt : std::optional(std::move(packet));
}

MediaPacket FlvUnpacker::unpackSound(ByteReader& input) const {
    MediaPacket packet{.codec = soundSetup(input.readUint8())};
    if (packet.codec.id == AV_CODEC_ID_AAC) {
        input.skip(AAC_PREFIX_BYTES);
        // A changed header makes the setup differ from the last, upon which `Decoder` opens anew.
        packet.codec.header = _aacHeader;
    }
    return packet;
}

MediaPacket FlvUnpacker::unpackPicture(ByteReader& input) const {
    const uint8_t flags = input.readUint8();
    if (flv::FrameType(flags >> 4) == flv::FrameType::Notice) input.fail();

    MediaPacket packet{.isVideo = true};
    // The low four bits are the format and the high four the frame type: 0x17 is a key frame, 1,
    // in H.264, 7.
    switch (flv::VideoFormat(flags & 0x0F)) {
        case flv::VideoFormat::H263: packet.codec = {AV_CODEC_ID_FLV1}; break;
        // VP6 has one byte that says how much of the picture to crop.
        case flv::VideoFormat::Vp6: packet.codec = {.id = AV_CODEC_ID_VP6F, .header = input.readBytes(1)}; break;
        case flv::VideoFormat::Vp6Alpha: packet.codec = {.id = AV_CODEC_ID_VP6A, .header = input.readBytes(1)}; break;
        case flv::VideoFormat::H264:
            input.skip(H264_PREFIX_BYTES);
            packet.codec = {.id = AV_CODEC_ID_H264, .header = _h264Header};
            break;
    }
    return packet;
}

}  // namespace melvix::platform
