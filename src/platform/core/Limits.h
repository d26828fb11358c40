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
/// Of a text that is read whole: the version file, a configuration, a layout, a service's reply.
inline constexpr qsizetype MAX_SMALL_FILE_BYTES = 4 * MEBIBYTE;
/// Of a web reply's head: its status line and header lines. Ours are well under a kibibyte.
inline constexpr qsizetype MAX_HTTP_HEAD_BYTES = 64 * 1024;
/// What the bodies of all fetches in flight hold together; a streamed body is not held.
inline constexpr qsizetype MAX_FETCHING_BYTES = 256 * MEBIBYTE;

// Pictures
inline constexpr int MAX_PICTURE_SIDE = 8191;
inline constexpr qint64 MAX_PICTURE_PIXELS = 4096 * 4096;
/// Of a picture's file as it is fetched: one of 3840 × 2160 at four bytes a pixel still fits.
inline constexpr qsizetype MAX_PICTURE_FILE_BYTES = 32 * MEBIBYTE;

constexpr bool fitsPicture(qint64 width, qint64 height) {
    return width > 0 && height > 0 && width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE &&
           width * height <= MAX_PICTURE_PIXELS;
}

// Layouts
inline constexpr int MAX_WIDGET_SIDE = 1'000'000;
inline constexpr uint32_t MAX_EMPTY_TABLE_ROWS = 1000;

// Movies
inline constexpr qsizetype MAX_MOVIE_BYTES = 128 * MEBIBYTE;
inline constexpr int MAX_MOVIE_TAGS = 1'000'000;
inline constexpr int MAX_MOVIE_TEXT_BYTES = 16'384;
inline constexpr size_t MAX_NAMED_FONTS = 256;
inline constexpr qint64 MAX_DRAWING_POINTS = 1'000'000;
/// All that a movie shows at one time, in path points; objects and effects count as so many points.
inline constexpr qint64 MAX_MOVIE_WEIGHT = 4'000'000;
/// In pixels filled with a plain colour: a few seconds' work.
inline constexpr double MAX_MOVIE_PAINT_EFFORT = 8e9;
inline constexpr qsizetype MOVIE_CACHE_BYTES = 96 * MEBIBYTE;
// Slide decks
/// A container's pages come out one after the other, its first page is shown while the rest unpack, and they wait
/// on disk, so a large deck costs time and memory only for the page shown.
inline constexpr qsizetype MAX_DECK_FILE_BYTES = 256 * MEBIBYTE;
/// The pages of a container together, unpacked.
inline constexpr qsizetype MAX_DECK_BYTES = 256 * MEBIBYTE;
inline constexpr qsizetype MAX_LZMA_DICTIONARY_BYTES = 64 * MEBIBYTE;
inline constexpr qsizetype MAX_DECK_PAGES = 10'000;
/// What the checking of a container's pages may cost together, in the bytes that they decode into. A page beyond it,
/// or one that alone would cost more than a page may, is decoded only when it is shown.
inline constexpr qint64 MAX_DECK_CHECK_BYTES = 256 * MEBIBYTE;
inline constexpr qint64 MAX_CHECKED_PAGE_BYTES = 8 * MEBIBYTE;  ///< a picture of 1920 × 1080
/// A page that would decode into more shows nothing. A picture of 3840 × 2160 still shows.
inline constexpr qint64 MAX_DECK_PAGE_BYTES = 32 * MEBIBYTE;

// Media connections and streams
inline constexpr qint64 MAX_AMF_VALUES = 1'000'000;  ///< a referenced value counts each time
inline constexpr qsizetype MAX_RTMP_MESSAGE_BYTES = 8 * MEBIBYTE;
inline constexpr qsizetype MAX_RTMP_UNFINISHED_BYTES = 16 * MEBIBYTE;
inline constexpr qsizetype MAX_RTMP_UNSENT_BYTES = 32 * MEBIBYTE;
inline constexpr size_t MAX_RTMP_CHUNK_STREAMS = 1024;
inline constexpr qsizetype MAX_SPOOL_MEMORY_BYTES = 2 * MEBIBYTE;
inline constexpr qint64 MAX_SPOOL_BYTES = qint64(2048) * MEBIBYTE;
inline constexpr qsizetype MAX_UNDECODED_VIDEO_BYTES = 8 * MEBIBYTE;
inline constexpr int MAX_AUDIO_PACKET_SECONDS = 10;
inline constexpr size_t MAX_SOUND_CHANNELS = 32;

// Lessons
inline constexpr qsizetype MAX_LESSON_BYTES = 64 * MEBIBYTE;
inline constexpr size_t MAX_LESSON_RECORDS = 250'000;
inline constexpr int MAX_LESSON_SIDE = 4096;
inline constexpr int MAX_LESSON_FONT_SIZE = 512;
inline constexpr int MAX_MAGNIFICATION = 16;
inline constexpr size_t MAX_LESSON_VIDEOS = 32;
/// The flattened ink of all pages together.
inline constexpr qint64 MAX_LESSON_INK_BYTES = 512 * MEBIBYTE;
/// Of one stroke: the sum of its segments' lengths and thicknesses.
inline constexpr double MAX_STROKE_EFFORT = 500'000;
inline constexpr double MAX_LINE_PIECES = 4096;

// Text
/// A character is measured and drawn with at most this many code points: a base and some thirty marks, as where text
/// that streams safely ends one. Real characters hold a handful; the rest of a longer one is left out, so that it
/// costs what a short one does.
inline constexpr int MAX_CODE_POINTS_IN_CHARACTER = 32;

// Painting
inline constexpr qsizetype SURFACE_CACHE_BYTES = 64 * MEBIBYTE;

}  // namespace melvix::platform::limits
