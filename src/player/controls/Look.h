#pragma once

#include "platform/core/Basics.h"

/// What the player's controls have in common.
namespace melvix::player::look {

inline constexpr Rgb ACCENT = 0x1E7BE6;
inline constexpr Rgb BAR = 0x222222;
inline constexpr Rgb TRACK = 0x777777;
inline constexpr Rgb ICON = 0xFFFFFF;
inline constexpr double STROKE = 2;
inline constexpr double TRACK_THICKNESS = 4;
inline constexpr double BAR_HEIGHT = 37;
inline constexpr double BUTTON_WIDTH = 42;

}  // namespace melvix::player::look
