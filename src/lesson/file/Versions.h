#pragma once

/// The version of the lesson file with which each of these came.
namespace melvix::lesson::since {

inline constexpr double CLASS_AND_SLIDES = 1.2;
inline constexpr double PAYLOADS = 1.3;
inline constexpr double HOMEWORK_FLAG = 1.4;
inline constexpr double TEXT_BOXES = 1.5;
inline constexpr double STAGE_SIZE = 1.6;
inline constexpr double ANNOTATION_NAME = 1.7;
inline constexpr double STAMP_LISTS = 1.8;
inline constexpr double VIDEOS_WAIT_FOR_PLAY = 1.9;

}  // namespace melvix::lesson::since
