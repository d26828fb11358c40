#pragma once

#include "platform/core/Basics.h"

namespace melvix::panelkit_core {

/// A colour as 0xRRGGBB, or `NO_COLOR`.
using OptionalRgb = int32_t;

inline constexpr OptionalRgb NO_COLOR = -1;
inline constexpr Rgb BLACK = 0x000000;
inline constexpr Rgb WHITE = 0xFFFFFF;

constexpr Rgb colorOr(OptionalRgb color, Rgb fallback) {
    return color < 0 ? fallback : Rgb(color);
}

}  // namespace melvix::panelkit_core
