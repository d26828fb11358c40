/*
 * Gives the numbers that name a lesson's recorded steps, the sub-codes of video control and the
 * tools of the board. The encoder writes a record's action as a 32-bit number and the reader takes
 * it back unchanged, so a number used in saved lessons has to keep its meaning. The three groups
 * share one range of numbers, and a new code must avoid the values of all of them.
 */
#pragma once

#include <cstdint>

namespace melvix::lesson {

/// What a record of a lesson does; written as `MouseAction::ACTION_DRAW`. docs/lesson-format.md has the payloads.
struct ActionCodes {
    // A new `MouseAction` starts with this code, and `RecorderSettings::workMode` with the same
    // value, so 0 does not mean that nothing is chosen; `ACTION_NONE` is a number of its own.
    static constexpr uint32_t ACTION_DRAW = 0;
    // Also steers the page count while a lesson is read: the record itself still belongs to the
    // page it leaves, and the records after it to the next one.
    static constexpr uint32_t ACTION_NEXT = 1;
    static constexpr uint32_t ACTION_PREV = 2;
    static constexpr uint32_t ACTION_TEXT = 3;
    static constexpr uint32_t ACTION_LINE = 4;
    static constexpr uint32_t ACTION_GUN = 5;  ///< the pointer
    static constexpr uint32_t ACTION_IMG = 6;
    static constexpr uint32_t ACTION_CARTOON = 7;
    static constexpr uint32_t ACTION_OPEN_BLACK = 8;
    static constexpr uint32_t ACTION_CLOSE_BLACK = 9;
    static constexpr uint32_t ACTION_CLEAR_ALL = 10;
    static constexpr uint32_t ACTION_CACHE = 11;  ///< flattens the surface into pixels
    static constexpr uint32_t ACTION_BANCA = 12;  ///< the eraser
    static constexpr uint32_t ACTION_RECT = 13;
    static constexpr uint32_t ACTION_CIRCULAR = 14;
    static constexpr uint32_t ACTION_REMARK = 15;
    static constexpr uint32_t ACTION_CLOSE_REMARK = 16;
    // The numbers skipped here, 17 and 20, are not free: they belong to tools further down.
    static constexpr uint32_t ACTION_VIDEO = 18;
    static constexpr uint32_t ACTION_CTRLVIDEO = 19;
    static constexpr uint32_t ACTION_UP_BLACK = 21;
    static constexpr uint32_t ACTION_START_RVIDEO = 22;  ///< the recorded camera
    static constexpr uint32_t ACTION_STOP_RVIDEO = 23;
    static constexpr uint32_t ACTION_MOVE_RVIDEO = 24;
    static constexpr uint32_t ACTION_BANCA_CLEAN = 25;
    static constexpr uint32_t ACTION_HANZI = 26;
    static constexpr uint32_t ACTION_HANZI_TYPE = 27;
    static constexpr uint32_t ACTION_OPEN_WHITEBOARD = 109;
    static constexpr uint32_t ACTION_CLOSE_WHITEBOARD = 110;
    static constexpr uint32_t ACTION_MAGNIFIER = 115;
    static constexpr uint32_t CLOSE_ACTION_MAGNIFIER = 116;
    static constexpr uint32_t ACTION_NEXCOMMENTPAGE = 117;
    static constexpr uint32_t OPEN_CHINESEFONT = 118;
    static constexpr uint32_t CLOSE_CHINESEFONT = 119;
    static constexpr uint32_t ACTION_PAUSE = 997;
    static constexpr uint32_t ACTION_END = 999;
    // The same value under a second name, so the two cannot both be case labels of one switch.
    static constexpr uint32_t ACTION_COMPLATE = ACTION_END;

    // The sub-codes of ACTION_CTRLVIDEO.
    static constexpr uint32_t ACTION_CTRLVIDEO_PAUSE = 103;
    static constexpr uint32_t ACTION_CTRLVIDEO_PLAY = 104;
    static constexpr uint32_t ACTION_CTRLVIDEO_SEEK = 105;
    static constexpr uint32_t ACTION_CTRLVIDEO_MOVE = 106;
    static constexpr uint32_t ACTION_CTRLVIDEO_SCALE = 107;

    // Tools and tool-bar buttons, which no lesson holds.
    static constexpr uint32_t ACTION_RECT_CIRCULA = 17;
    static constexpr uint32_t ACTION_CLOUD = 20;
    static constexpr uint32_t ACTION_COLOR_BOARD = 99;
    static constexpr uint32_t ACTION_IMGLIB = 100;
    static constexpr uint32_t ACTION_QUELIB = 101;
    static constexpr uint32_t ACTION_NONE = 102;
    static constexpr uint32_t ACTION_WRITE_TEXT = 112;
    static constexpr uint32_t ACTION_CANCLE = 998;
    static constexpr uint32_t ACTION_MOVE = 2000;
};

}  // namespace melvix::lesson
