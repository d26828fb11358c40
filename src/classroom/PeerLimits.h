#pragma once

#include <algorithm>
#include <cstdint>

namespace melvix::classroom {

/// The caps on what the other members of a class can make the board do.
namespace peer_limits {

inline constexpr int MAX_BOARD_SIDE = 4096;
inline constexpr uint32_t MAX_VIDEO_SIDE = 4096;
inline constexpr int MAX_FONT_SIZE = 400;
inline constexpr int MAX_TEXT_LENGTH = 4096;
inline constexpr double MAX_PICTURE_SCALE = 100;
inline constexpr size_t MAX_QUEUED_POINTS = 100'000;
/// Shapes, texts and pictures that a layer keeps as they came; past that, the oldest become pixels of the layer.
inline constexpr int MAX_LAYER_SHAPES = 2000;
/// Members whose gestures are followed at once; past that, the gestures of others end.
inline constexpr size_t MAX_OPEN_GESTURES = 256;
inline constexpr size_t MAX_HELD_CHARACTER_COMMANDS = 256;
inline constexpr size_t MAX_CAMERAS = 32;
/// Slide pages, and whiteboard pages, that the board keeps with their ink; past that, the one shown longest ago is let
/// go, and its history is asked for again when it shows again.
inline constexpr size_t MAX_KEPT_PAGES = 16;
/// Videos that a class plays, each on a connection of its own; past that, the oldest closes and leaves its page.
inline constexpr size_t MAX_VIDEOS = 16;
/// Files that the class's list of shared files keeps; past that, the oldest are dropped.
inline constexpr size_t MAX_SHARED_FILES = 1000;
inline constexpr int64_t MAX_PREVIEW_BYTES = 16 * 1024 * 1024;
inline constexpr int64_t MAX_PREVIEW_TEXT_BYTES = 100 * 1024;

constexpr int videoSide(int64_t side) {
    return int(std::clamp<int64_t>(side, 1, MAX_VIDEO_SIDE));
}

}  // namespace peer_limits

}  // namespace melvix::classroom
