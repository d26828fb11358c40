#include "platform/movie/GifDecoder.h"

namespace melvix::platform {

GifDecoder::GifDecoder(QByteArray bytes) : _bytes(std::move(bytes)) {
    beginRun();
    _repeatsLeft = _reader->repeatCount();
}

void GifDecoder::beginRun() {
    _reader.emplace(_bytes);
    _inRun = 0;
    _runStart = _start;
}

qint64 GifDecoder::passRunsEndingBy(qint64 time) {
    _passRunsBy = time;
    if (_reader && _inRun == 0) passRuns();
    return std::exchange(_framesPassed, 0);
}

void GifDecoder::passRuns() {
    if (_runLength <= 0) return;
    while (_repeatsLeft != 0 && _start + _runLength <= _passRunsBy) {
        _start += _runLength;
        _number += _framesInRun;
        _framesPassed += _framesInRun;
        if (_repeatsLeft > 0) --_repeatsLeft;
    }
    _runStart = _start;
}

std::optional<GifDecoder::Frame> GifDecoder::next(const Wanted& wanted) {
    if (!_reader) return std::nullopt;
    if (_inRun > 0 && !_reader->hasMore()) return endRun(wanted);
    auto image = _reader->readShared();
    if (!image) return endRun(wanted);
    ++_inRun;
    const bool finalRun = _repeatsLeft == 0 || _inRun == 1;
    Frame frame{.number = _number++,
                .start = _start,
                .delay = std::max(1, _reader->delay()),
                .last = finalRun && !_reader->hasMore()};
    _start += frame.delay;
    if (wanted(frame)) {
        frame.image = std::move(*image);
        PictureReader::makePaintable(frame.image);
        _passedOver.reset();
    } else {
        _passedOver = frame;
    }
    if (frame.last) _reader.reset();
    return frame;
}

std::optional<GifDecoder::Frame> GifDecoder::endRun(const Wanted& wanted) {
    if (_repeatsLeft == 0 || _inRun <= 1) {
        _reader.reset();
        return _passedOver ? readLastAgain() : std::nullopt;
    }
    if (_runLength == 0) {
        _runLength = _start - _runStart;
        _framesInRun = _inRun;
    }
    if (_repeatsLeft > 0) --_repeatsLeft;
    beginRun();
    passRuns();
    return next(wanted);
}

std::optional<GifDecoder::Frame> GifDecoder::readLastAgain() {
    Frame frame = *std::exchange(_passedOver, std::nullopt);
    PictureReader reader(_bytes);
    for (int before = 1; before < _inRun; ++before) {
        if (!reader.readShared()) return std::nullopt;
    }
    auto image = reader.read();
    if (!image) return std::nullopt;
    frame.image = std::move(*image);
    frame.last = true;
    return frame;
}

}  // namespace melvix::platform
