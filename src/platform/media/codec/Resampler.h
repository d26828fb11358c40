#pragma once

#include <vector>

#include "platform/media/codec/Ffmpeg.h"

namespace melvix::platform {

struct SoundFormat {
    AVSampleFormat sample = AV_SAMPLE_FMT_NONE;
    int rate = 0;
    int channels = 0;

    bool operator==(const SoundFormat&) const = default;
};

/// Turns running sound into one interleaved format of one or two channels.
class Resampler {
public:
    explicit Resampler(SoundFormat output) : _output(output) {}

    /// Appends to `output`, whose items divide a frame. Sound of an absurd format gives nothing.
    template <class Item>
    void convert(SoundFormat input, const uint8_t* const* planes, int frames, std::vector<Item>& output) {
        const int room = prepare(input, frames);
        if (room <= 0) return;
        const size_t itemsPerFrame = size_t(av_get_bytes_per_sample(_output.sample) * _output.channels) / sizeof(Item);
        const size_t before = output.size();
        output.resize(before + room * itemsPerFrame);
        auto* target = reinterpret_cast<uint8_t*>(output.data() + before);
        const int made = swr_convert(_context.get(), &target, room, const_cast<const uint8_t**>(planes), frames);
        output.resize(before + std::max(0, made) * itemsPerFrame);
    }

    void reset() { _input = {}; }

private:
    /// Gives the most frames that can come out.
    int prepare(SoundFormat input, int frames);
    void open();

    SoundFormat _input;
    SoundFormat _output;
    av::Owned<SwrContext> _context;
};

}  // namespace melvix::platform
