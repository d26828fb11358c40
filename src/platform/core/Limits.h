#pragma once

#include <QtGlobal>

#include "platform/core/Basics.h"

/// The caps on everything whose size is chosen by bytes from outside.
namespace melvix::platform::limits {

inline constexpr qsizetype MEBIBYTE = 1024 * 1024;

// Any input
inline constexpr qsizetype MAX_INFLATED_BYTES = 256 * MEBIBYTE;
inline constexpr int MAX_NESTING_DEPTH = 64;
inline constexpr qsizetype MAX_FETCHED_BYTES = 256 * MEBIBYTE;

// Pictures
inline constexpr int MAX_PICTURE_SIDE = 8191;
inline constexpr qint64 MAX_PICTURE_PIXELS = 4096 * 4096;

constexpr bool fitsPicture(qint64 width, qint64 height) {
    return width > 0 && height > 0 && width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE &&
           width * height <= MAX_PICTURE_PIXELS;
}

// Painting
inline constexpr qsizetype SURFACE_CACHE_BYTES = 64 * MEBIBYTE;

}  // namespace melvix::platform::limits
