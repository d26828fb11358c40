/*
 * Numbers a GIF's frames and lays them on one timeline across its repeats. `next` takes frames
 * from the reader until it has no more; `endRun` then either finishes or rewinds and calls `next`
 * again. Whole runs are skipped only between runs, by moving the counters on without reading a
 * frame.
 */
#include "platform/movie/GifDecoder.h"

namespace melvix::platform {

GifDecoder::GifDecoder(QByteArray bytes) : _bytes(std::move(bytes)) {
    _reader.emplace(_bytes);
    _refusal = _reader->refusal();
    _repeatsLeft = _reader->repeatCount();
}

void GifDecoder::beginRun() {
    _reader->rewind();
    _inRun = 0;
    _runStart = _start;
}

qint64 GifDecoder::passRunsEndingBy(qint64 time) {
    _passRunsBy = time;
    // In the middle of a run only the limit is stored; `endRun` applies it once the run is over.
    if (_reader && _inRun == 0) passRuns();
    return std::exchange(_framesPassed, 0);
}

void GifDecoder::passRuns() {
    if (_runLength <= 0) return;
    // With runs of 300 ms, `_start` at 600 and a limit of 1000, one run is passed and `_start`
    // becomes 900. At 0 repeats left the final run is kept.
    while (_repeatsLeft != 0 && _start + _runLength <= _passRunsBy) {
        _start += _runLength;
        _number += _framesInRun;
        _framesPassed += _framesInRun;
        if (_repeatsLeft > 0) --_repeatsLeft;
    }
    _runStart = _start;
}

std::optional<GifDecoder::Frame> GifDecoder::next(const Wanted& wanted, QSize most) {
    _most = most;
    if (!_reader) return std::nullopt;
    if (!_reader->hasMore()) return endRun(wanted);
    ++_inRun;
    // A run of a single frame has nothing to repeat, so that frame is last whatever the repeat
    // count.
    const bool finalRun = _repeatsLeft == 0 || _inRun == 1;
    Frame frame{.number = _number++,
                .start = _start,
                .delay = std::max(1, _reader->nextDelay()),
                .last = finalRun && !_reader->moreAfterNext()};
    _start += frame.delay;
    const bool shown = wanted(frame);
    _reader->readFrame(shown);
    if (shown) {
        frame.image = _reader->image(_most);
        frame.changed = _reader->imageChanged();
        _passedOver.reset();
    } else {
        _passedOver = frame;
    }
    if (frame.last) _reader.reset();
    return frame;
}

std::optional<GifDecoder::Frame> GifDecoder::endRun(const Wanted& wanted) {
    if (_repeatsLeft == 0 || _inRun <= 1) {
        // The canvas still shows the frame read last.
        std::optional<Frame> last = std::exchange(_passedOver, std::nullopt);
        if (last) {
            last->image = _reader->image(_most);
            last->changed = _reader->imageChanged();
            last->last = true;
        }
        _reader.reset();
        return last;
    }
    if (_runLength == 0) {
        _runLength = _start - _runStart;
        _framesInRun = _inRun;
    }
    if (_repeatsLeft > 0) --_repeatsLeft;
    beginRun();
    passRuns();
    return next(wanted, _most);
}

}  // namespace melvix::platform
