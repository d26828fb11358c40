#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Frames a second of all sound that is mixed or recorded.
inline constexpr int MIX_RATE = 44100;

struct StereoFrame {
    int16_t left = 0;
    int16_t right = 0;
};

inline int16_t clippedSample(float value) {
    return int16_t(std::clamp<float>(value, INT16_MIN, INT16_MAX));
}

/// `seconds` must be finite and of a size that a stream can have.
inline int64_t framesOf(double seconds) {
    return std::llround(seconds * MIX_RATE);
}

inline double secondsOf(int64_t frames) {
    return double(frames) / MIX_RATE;
}

}  // namespace melvix::platform
