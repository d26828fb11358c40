#pragma once

#include <optional>

#include "platform/media/codec/MediaPacket.h"

namespace melvix::platform {

/// Turns the time stamps of a live stream, which start anywhere, wrap and begin anew with each publisher, into seconds
/// that start at 0 and run on.
class StreamTimeline {
public:
    double timeOf(uint32_t timestamp) {
        const int32_t step = _last ? int32_t(timestamp - *_last) : 0;
        _position = !_last || step < -MAX_STEP_BACK_MS ? _newest : _position + step;
        _newest = std::max(_newest, _position);
        _last = timestamp;
        return std::min(double(_position) / 1000, MediaPacket::MAX_SECONDS);
    }

    /// The next stamp has nothing to do with those before.
    void restart() { _last.reset(); }

private:
    /// Sound and pictures are never further apart.
    static constexpr int MAX_STEP_BACK_MS = 10'000;

    std::optional<uint32_t> _last;
    int64_t _position = 0;
    int64_t _newest = 0;
};

}  // namespace melvix::platform
