/*
 * Fits an FFmpeg converter to whatever format the sound comes in and tells `convert` how much room
 * its output may need. The converter lives on while the format stays the same, so sound runs on
 * smoothly from call to call.
 */
#include "platform/media/codec/Resampler.h"

#include "platform/core/Limits.h"

namespace melvix::platform {
namespace {

constexpr int MIN_RATE = 4000;
constexpr int MAX_RATE = 192'000;

}  // namespace

int Resampler::prepare(SoundFormat input, int frames) {
    if (input.rate < MIN_RATE || input.rate > MAX_RATE || frames > input.rate * limits::MAX_AUDIO_PACKET_SECONDS) {
        return 0;
    }
    // `reset` blanks `_input`, so the next call opens a new converter even for the same format,
    // and samples held in the old one are dropped.
    if (std::exchange(_input, input) != input) open();
    return _context ? swr_get_out_samples(_context.get(), frames) : 0;
}

void Resampler::open() {
    AVChannelLayout from, to;
    av_channel_layout_default(&from, _input.channels);
    av_channel_layout_default(&to, _output.channels);
    SwrContext* context = nullptr;
    swr_alloc_set_opts2(&context, &to, _output.sample, _output.rate, &from, _input.sample, _input.rate, 0, nullptr);
    _context.reset(context);
    if (!context) return;

    // Left to itself, FFmpeg makes mono 3 dB softer in spreading it.
    constexpr double toBothSides[] = {1, 1};
    if (_input.channels == 1 && _output.channels == 2) swr_set_matrix(context, toBothSides, 1);
    if (swr_init(context) < 0) _context.reset();
}

}  // namespace melvix::platform
