#include "platform/movie/GifDecoder.h"

namespace melvix::platform {

GifDecoder::GifDecoder(QByteArray bytes) : _bytes(std::move(bytes)) {
    beginRun();
    _repeatsLeft = _reader->repeatCount();
}

void GifDecoder::beginRun() {
    _reader.emplace(_bytes);
    _inRun = 0;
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
    if (_repeatsLeft > 0) --_repeatsLeft;
    beginRun();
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
