/*
 * Resamples microphone sound to the codec's rate and sample format, cuts it into codec frames and
 * joins several of them into one payload behind a flag byte. The constructor picks the format and
 * opens the encoder. Samples and encoded frames that do not yet fill a frame or a packet wait in
 * members for the next `encode`, so one call may give no packet or several.
 */
#include "platform/media/codec/VoiceEncoder.h"

extern "C" {
#include <libavutil/opt.h>
}

#include "platform/media/audio/StereoFrame.h"
#include "platform/rtmp/wire/FlvTags.h"

namespace melvix::platform {
namespace {

constexpr int MAX_FRAMES_PER_PACKET = 8;
constexpr int MAX_SPEEX_QUALITY = 10;
/// G.711 has no frames of its own; these are 20 ms.
constexpr int G711_FRAME_SAMPLES = 160;
constexpr uint8_t SIXTEEN_BITS = 0x02;

}  // namespace

struct VoiceEncoder::Format {
    AVCodecID codec;
    AVSampleFormat sample;
    int rate;
    flv::AudioFormat tag;
    int rateCode = 0;
};

// Speex and G.711 have one fixed rate here, whatever the settings ask for.
VoiceEncoder::Format VoiceEncoder::formatOf(const Microphone::Settings& settings) {
    using enum flv::AudioFormat;
    switch (settings.codec) {
        case SoundCodec::Speex: return {AV_CODEC_ID_SPEEX, AV_SAMPLE_FMT_S16, 16000, Speex, 1};
        case SoundCodec::Pcma: return {AV_CODEC_ID_PCM_ALAW, AV_SAMPLE_FMT_S16, 8000, ALaw};
        case SoundCodec::Pcmu: return {AV_CODEC_ID_PCM_MULAW, AV_SAMPLE_FMT_S16, 8000, MuLaw};
        case SoundCodec::Nellymoser: break;
    }
    constexpr Format choices[] = {
        {AV_CODEC_ID_NELLYMOSER, AV_SAMPLE_FMT_FLT, 8000, Nellymoser8k},
        {AV_CODEC_ID_NELLYMOSER, AV_SAMPLE_FMT_FLT, 11025, Nellymoser, 1},
        {AV_CODEC_ID_NELLYMOSER, AV_SAMPLE_FMT_FLT, 16000, Nellymoser16k},
        {AV_CODEC_ID_NELLYMOSER, AV_SAMPLE_FMT_FLT, 22050, Nellymoser, 2},
        {AV_CODEC_ID_NELLYMOSER, AV_SAMPLE_FMT_FLT, 44100, Nellymoser, 3},
    };
    // The setting is in kHz and the nearest rate wins: 22 becomes 22000, which is 50 from 22050
    // and much further from the others.
    return std::ranges::min(choices, {}, [&](const Format& one) { return std::abs(one.rate - settings.rate * 1e3); });
}

VoiceEncoder::VoiceEncoder(const Microphone::Settings& settings) : VoiceEncoder(formatOf(settings), settings) {}

// The flag byte holds the format in its upper four bits, then two bits of rate code, the sample
// size bit and a clear bit for mono. A rate code of 1 thus makes the lower half 0110. When
// anything fails, `_context` ends up null, which `encode` checks first.
VoiceEncoder::VoiceEncoder(const Format& format, const Microphone::Settings& settings)
    : _context(av::contextFor(avcodec_find_encoder(format.codec))),
      _resampler({format.sample, format.rate, 1}),
      _flags(char(uint8_t(format.tag) << 4 | format.rateCode << 2 | SIXTEEN_BITS)),
      _framesPerPacket(std::clamp(settings.framesPerPacket, 1, MAX_FRAMES_PER_PACKET)) {
    if (!_context) return;
    _frame->format = _context->sample_fmt = format.sample;
    _frame->sample_rate = _context->sample_rate = format.rate;
    av_channel_layout_default(&_context->ch_layout, 1);
    av_channel_layout_default(&_frame->ch_layout, 1);
    if (format.codec == AV_CODEC_ID_SPEEX) {
        av_opt_set_int(_context->priv_data, "frames_per_packet", _framesPerPacket, 0);
        av_opt_set_int(_context->priv_data, "cbr_quality", std::clamp(settings.encodeQuality, 0, MAX_SPEEX_QUALITY), 0);
    }

    const bool opened = avcodec_open2(_context.get(), nullptr, nullptr) >= 0;
    // Read only after opening, since that is when the encoder sets its frame size; it stays 0 for
    // codecs that take any number of samples.
    _frame->nb_samples = _context->frame_size > 0 ? _context->frame_size : G711_FRAME_SAMPLES;
    _frame->pts = 0;
    if (!opened || av_frame_get_buffer(_frame.get(), 0) < 0) _context.reset();
}

std::vector<VoiceEncoder::Packet> VoiceEncoder::encode(std::span<const int16_t> samples) {
    if (!_context) return {};
    const auto* plane = reinterpret_cast<const uint8_t*>(samples.data());
    _resampler.convert({AV_SAMPLE_FMT_S16, MIX_RATE, 1}, &plane, int(samples.size()), _samples);

    std::vector<Packet> packets;
    const int frameBytes = _frame->nb_samples * av_get_bytes_per_sample(_context->sample_fmt);
    // `_samples` counts bytes, not samples: a G.711 frame of 160 samples of 16 bits takes 320.
    while (std::ssize(_samples) >= frameBytes && av_frame_make_writable(_frame.get()) >= 0) {
        std::copy_n(_samples.begin(), frameBytes, _frame->data[0]);
        _samples.erase(_samples.begin(), _samples.begin() + frameBytes);
        // The encoder may give nothing for a frame, yet the frame still counts towards the packet.
        if (const auto encoded = av::encode(*_context, *_frame)) _packet += av::bytesOf(encoded->data, encoded->size);
        _frame->pts += _frame->nb_samples;
        if (++_framesInPacket < _framesPerPacket) continue;

        // Two G.711 frames last 2 * 160 / 8000 = 0.04 seconds. Both exchanges leave the count and
        // the payload empty for the next packet.
        const double seconds = double(std::exchange(_framesInPacket, 0) * _frame->nb_samples) / _frame->sample_rate;
        packets.push_back({_flags + std::exchange(_packet, {}), seconds});
    }
    return packets;
}

}  // namespace melvix::platform
