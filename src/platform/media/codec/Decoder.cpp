/*
 * Passes packets through an FFmpeg decoder and hands the frames that come out to the receiver.
 * `decode` opens a new context whenever a packet's setup differs from the last one, so a change of
 * codec needs no call from outside. While there is no context, packets are dropped silently.
 */
#include "platform/media/codec/Decoder.h"

#include "platform/core/Limits.h"

namespace melvix::platform {
namespace {

constexpr AVCodecID KNOWN_CODECS[] = {
    AV_CODEC_ID_NELLYMOSER, AV_CODEC_ID_SPEEX,  AV_CODEC_ID_PCM_ALAW, AV_CODEC_ID_PCM_MULAW,
    AV_CODEC_ID_PCM_S16LE,  AV_CODEC_ID_PCM_U8, AV_CODEC_ID_MP3,      AV_CODEC_ID_AAC,
    AV_CODEC_ID_FLV1,       AV_CODEC_ID_VP6F,   AV_CODEC_ID_VP6A,     AV_CODEC_ID_H264,
};

const AVCodec* decoderFor(AVCodecID id) {
    // FFmpeg's own Speex decoder must be told how many frames a packet holds, which a stream does not say.
    if (id == AV_CODEC_ID_SPEEX) return avcodec_find_decoder_by_name("libspeex");
    return Decoder::knows(id) ? avcodec_find_decoder(id) : nullptr;
}

}  // namespace

bool Decoder::knows(AVCodecID id) {
    return std::ranges::count(KNOWN_CODECS, id) > 0;
}

void Decoder::decode(const MediaPacket& packet, const Receiver& receive) {
    if (packet.codec != _setup) open(packet.codec);
    if (!_context || packet.data.isEmpty() || av_new_packet(_packet.get(), int(packet.data.size())) < 0) return;
    std::ranges::copy(packet.data, _packet->data);
    send(_packet.get(), receive);
    av_packet_unref(_packet.get());
}

void Decoder::finish(const Receiver& receive) {
    // A null packet tells FFmpeg that the track has ended, which brings out the frames held back;
    // the flush in `reset` then lets the context take packets again.
    if (_context) send(nullptr, receive);
    reset();
}

void Decoder::reset() {
    if (_context) avcodec_flush_buffers(_context.get());
}

void Decoder::open(const CodecSetup& setup) {
    // This is kept even when opening fails, so that a codec that cannot be opened is not tried
    // again for each packet.
    _setup = setup;
    _context = av::contextFor(decoderFor(setup.id));
    if (!_context) return;

    _context->max_pixels = limits::MAX_PICTURE_PIXELS;
    _context->sample_rate = setup.sampleRate;
    if (setup.channels > 0) av_channel_layout_default(&_context->ch_layout, setup.channels);
    if (!setup.header.isEmpty()) {
        // FFmpeg may read past the end of the header, hence the zeroed padding. The context frees
        // this memory itself, so it must come from FFmpeg's allocator.
        _context->extradata = static_cast<uint8_t*>(av_mallocz(setup.header.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        _context->extradata_size = int(setup.header.size());
        std::ranges::copy(setup.header, _context->extradata);
    }
    if (avcodec_open2(_context.get(), nullptr, nullptr) < 0) _context.reset();
}

// One packet may give no frame or several; taking them all makes room for the next packet.
void Decoder::send(const AVPacket* packet, const Receiver& receive) {
    avcodec_send_packet(_context.get(), packet);
    while (avcodec_receive_frame(_context.get(), _frame.get()) >= 0) receive(*_frame);
}

}  // namespace melvix::platform
