/*
 * Queues one voice's frames and tracks how many have been heard, by positions that keep the order
 * heard, mixed, written. Frames are appended at the written end; `mix` takes them for the mixer
 * and notes as a stretch where in its output each run landed. `heard` compares the stretches with
 * the output's played position and drops the frames that are done.
 */
#include "platform/media/audio/Voice.h"

#include "platform/media/audio/Mixer.h"

namespace melvix::platform {

void Voice::append(std::span<const StereoFrame> frames) {
    const auto lock = Mixer::instance().lock();
    _frames.insert(_frames.end(), frames.begin(), frames.end());
    _written += std::ssize(frames);
}

void Voice::padTo(int64_t position) {
    if (position <= _written) return;
    const auto lock = Mixer::instance().lock();
    _frames.resize(size_t(position - _heard));
    _written = position;
}

// With a stretch of 300 frames from position 200, put at output 1000, a played position of 1100
// gives 300 and keeps the stretch; 1400 gives 500 and drops it.
int64_t Voice::heard() {
    if (!_playing) return _heard;
    const auto lock = Mixer::instance().lock();
    const int64_t output = Mixer::instance().played();
    while (!_stretches.empty() && output > _stretches.front().outputStart) {
        const Stretch& stretch = _stretches.front();
        const int64_t passed = output - stretch.outputStart;
        forgetBefore(stretch.start + std::min(passed, stretch.count));
        if (passed < stretch.count) break;
        _stretches.pop_front();
    }
    return _heard;
}

void Voice::play() {
    if (!std::exchange(_playing, true)) Mixer::instance().add(this);
}

void Voice::pause() {
    if (!_playing) return;
    // This must come while the stretches are still there, or frames already heard would be played
    // again.
    heard();
    Mixer::instance().remove(this);
    _playing = false;
    _stretches.clear();
    _mixed = _heard;
}

void Voice::skipTo(int64_t position) {
    const auto lock = Mixer::instance().lock();
    forgetBefore(position);
    _stretches.clear();
    _mixed = _heard;
    _written = std::max(_written, _heard);
}

void Voice::clear() {
    pause();
    _frames.clear();
    _written = _mixed = _heard = 0;
}

void Voice::setVolume(double volume) {
    const auto lock = Mixer::instance().lock();
    _volume = volume > 0 ? float(std::min(volume, 1.0)) : 0;
}

void Voice::mix(StereoFrame* output, int64_t outputStart, int64_t count) {
    count = std::min(count, _written - _mixed);
    if (count <= 0) return;

    if (output) {
        auto frame = _frames.cbegin() + (_mixed - _heard);
        for (StereoFrame& sum : std::span(output, size_t(count))) {
            sum = {clippedSample(sum.left + frame->left * _volume), clippedSample(sum.right + frame->right * _volume)};
            ++frame;
        }
    }
    // It is enough that the output adjoins: wherever `_mixed` is set back the stretches are
    // cleared too, so the last one ends at `_mixed`.
    if (!_stretches.empty() && _stretches.back().outputStart + _stretches.back().count == outputStart) {
        _stretches.back().count += count;
    } else {
        _stretches.push_back({outputStart, _mixed, count});
    }
    _mixed += count;
}

void Voice::forgetBefore(int64_t position) {
    if (position <= _heard) return;
    // `skipTo` may pass a position beyond `_written`, so only frames that exist are erased.
    _frames.erase(_frames.begin(), _frames.begin() + (std::min(position, _written) - _heard));
    _heard = position;
}

}  // namespace melvix::platform
