#pragma once

#include <cstdint>

/// The codes of the media server's commands; docs/protocol.md says what each carries.
namespace melvix::net::cmd {

enum : uint32_t {
    STATUS = 0,  ///< of the connection or a stream; it never travels
    PEN_BEGIN = 13,
    PEN_POINTS = 14,
    MOVE_GROUP = 15,
    CLASS_LIST_CHANGED = 256,
    JOIN = 257,
    LEFT = 258,
    CLASS_LIST = 259,
    CLASS_STARTS = 260,
    PARTICIPANTS_ADDED = 261,
    ELLIPSE = 515,
    RECTANGLE = 516,
    LINE = 517,
    DASHED_LINE = 518,
    ARROW = 519,
    ERASER_BEGIN = 520,
    ERASER_POINTS = 521,
    BLACKBOARD = 522,
    POINTER_BEGIN = 523,
    POINTER_POINTS = 524,
    WAVY_LINE = 525,
    DOUBLE_LINE = 526,
    WHITEBOARD = 527,
    BLACKBOARD_MOVED = 528,
    WIPE = 529,
    HANZI = 530,
    HANZI_CONTROL = 531,
    HANZI_PANEL = 532,
    FILE_OFFERED = 533,
    FILE_PUBLISHED = 534,
    PAGE_TURN = 768,
    TEXT = 1024,
    PICTURE = 1025,
    PICTURE_MOVED = 1026,
    VIDEO = 1281,
    VIDEO_CONTROL = 1282,
    VIDEO_NOTICE = 1283,
    VIDEO_STATE = 1284,
    CAMERA_SHOWN = 1537,
    CAMERA_CLOSED = 1538,
    TALK_WITHDRAWN = 2560,
    TALK_REQUEST = 2561,
    TALK_ANSWER = 2562,
    TALK_STARTED = 2563,
    TALK_ENDED = 2564,
    HISTORY = 2565,
    REMARK_CLOSED = 2566,
    REMARK_OPENED = 2567,
    REMARK_REPLY = 2568,
    VOTE_BEGINS = 2569,
    HISTORY_BEGINS = 2570,
    VOTE = 2576,
    PARTICIPANT = 3328,
    ROSTER = 3329,
};

}  // namespace melvix::net::cmd

/// The first element of a command from the server. Anything above 0 is success.
namespace melvix::net::status {

inline constexpr int OK = 1;
inline constexpr int FAILED = 0;
inline constexpr int NO_SUCH_CLASS = -1;
inline constexpr int WRONG_PASSWORD = -2;
inline constexpr int CLASS_FULL = -3;
inline constexpr int CLASS_ENDED = -4;
inline constexpr int NOT_IN_CLASS = -5;
inline constexpr int NOT_ALLOWED = -6;
inline constexpr int NO_SUCH_USER = -7;
inline constexpr int ALREADY_IN_CLASS = -8;
inline constexpr int BAD_REQUEST = -9;

}  // namespace melvix::net::status
