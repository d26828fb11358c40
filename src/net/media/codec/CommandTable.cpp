/*
 * Holds the wire layout of the commands as data, so that the codec needs no code for a single
 * command, apart from the row count of `CLASS_LIST`. The codec looks a layout up by its code, then
 * holds `arguments` against what goes to the server and `fields` against what comes behind the
 * status. The number of types in a row is the number of values demanded, so changing a row changes
 * which frames are accepted, and both ends have to agree on it.
 */
#include "net/media/codec/CommandTable.h"

namespace melvix::net {

const std::vector<CommandLayout>& commandTable() {
    using enum ValueType;
    // Shared by seven drawing commands in both directions, from `ELLIPSE` to `DOUBLE_LINE`; a
    // change here changes all of them.
    static const ValueTypes shape{Id, Int, Int, Real, Real, Real, Real, Real};
    // The plain rows are code, arguments, fields. Empty arguments make the codec refuse to send
    // the command; empty fields mean that only the status is kept. The two directions may differ:
    // `PEN_POINTS` goes out as id and points but comes in with an `Unread` between them, which
    // keeps the points at their index. The order of rows does not matter, but a code must stand
    // here once, as the first match wins.
    static const std::vector<CommandLayout> table{
        {cmd::PEN_BEGIN, {Id, Int, Int, Real, Int, Real, Real, Int}, {Id, Int, Int, Real, Int, Real, Real, Int}},
        {cmd::PEN_POINTS, {Id, Points}, {Id, Unread, Points}},
        {cmd::MOVE_GROUP, {}, {Id, Int, Real, Real}},
        {cmd::CLASS_LIST_CHANGED, {}, {}},
        {.code = cmd::JOIN,
         .arguments = {Id, Id, Secret},
         .fields = {Id, Id, Int, Text, Text, Text, Int, Texts, Unread, Int, Flag},
         .shortFields = 2},
        {cmd::LEFT, {}, {Id, Id, Text}},
        {cmd::CLASS_LIST, {Id, Int, Int, Int}, {Id, Id, ClassRows}},
        {cmd::CLASS_STARTS, {}, {Id, Text}},
        {cmd::PARTICIPANTS_ADDED, {}, {Id, Participants}},
        {cmd::ELLIPSE, shape, shape},
        {cmd::RECTANGLE, shape, shape},
        {cmd::LINE, shape, shape},
        {cmd::DASHED_LINE, shape, shape},
        {cmd::ARROW, shape, shape},
        {cmd::ERASER_BEGIN, {}, {Id, Int, Real, Real}},
        {cmd::ERASER_POINTS, {}, {Id, Unread, Points}},
        {cmd::BLACKBOARD, {Id, Int}, {Id, Int, Real, Real}},
        {cmd::POINTER_BEGIN, {Id, Int, Real, Real}, {Id, Int, Real, Real}},
        {cmd::POINTER_POINTS, {Id, Points}, {Id, Unread, Points}},
        {cmd::WAVY_LINE, shape, shape},
        {cmd::DOUBLE_LINE, shape, shape},
        {cmd::WHITEBOARD, {}, {Id, Int}},
        {cmd::BLACKBOARD_MOVED, {}, {Id, Real, Real}},
        {cmd::WIPE, {}, {Id}},
        {cmd::HANZI, {}, {Id, Text, Real, Real, Int, Int, Int, Int}},
        {cmd::HANZI_CONTROL, {}, {Id, Int, Int}},
        {cmd::HANZI_PANEL, {}, {Id, Flag}},
        {cmd::FILE_OFFERED, {Id, Id, Int, Text, Text}, {}},
        {cmd::FILE_PUBLISHED, {}, {Unread, Id, Int, Int, Text, Text, Flag}},
        {cmd::PAGE_TURN, {}, {Id, Int, Int}},
        {cmd::TEXT, {Id, Int, Int, Text, Real, Real}, {Id, Int, Int, Text, Real, Real}},
        {cmd::PICTURE, {}, {Id, Real, Real, Real, Real, Text, Text}},
        {cmd::PICTURE_MOVED, {}, {Id, Real, Real, Real, Real, Text, Real}},
        {cmd::VIDEO, {}, {Id, Int, Text, Text, Int, Int, Int, Int}},
        {cmd::VIDEO_CONTROL, {}, {Id, Int, Int, Text}},
        {cmd::VIDEO_NOTICE, {}, {Id}},
        {.code = cmd::VIDEO_STATE, .arguments = {Id, Int, Int}, .fields = {Int, Int, Int, Int}, .hasStatus = false},
        {cmd::CAMERA_SHOWN, {Id, Text, Int, Int, Int, Int}, {Id, Text, Int, Int, Int, Int}},
        {cmd::CAMERA_CLOSED, {Id, Text}, {Id, Text}},
        {cmd::TALK_WITHDRAWN, {Id, Int}, {}},
        {cmd::TALK_REQUEST, {Id, Id}, {Unread, Unread, Int}},
        {cmd::TALK_ANSWER, {}, {Unread, Unread, Unread, Int, Text}},
        {cmd::TALK_STARTED, {Id, Text}, {Id, Text}},
        {cmd::TALK_ENDED, {Id, Id, Text}, {Id, Id, Text}},
        {.code = cmd::HISTORY, .arguments = {Id, Int, Int}, .fields = {Int, Int}, .shortFields = 0},
        {cmd::HISTORY_BEGINS, {}, {Int, Int}},
        {cmd::REMARK_CLOSED, {}, {Id}},
        {cmd::REMARK_OPENED, {}, {Id, Int, Int, Text, Text, RemarkReply}},
        {cmd::REMARK_REPLY, {}, {Id, RemarkReply}},
        {cmd::VOTE_BEGINS, {}, {}},
        {cmd::VOTE, {Id, Int}, {}},
        {cmd::PARTICIPANT, {Id, Id}, {Participant}},
        {cmd::ROSTER, {Id, Id}, {Participants}},
    };
    return table;
}

const CommandLayout* layoutOf(uint32_t code) {
    // A code without a row, such as `cmd::STATUS`, gives null. The pointer stays good while the
    // program runs, because the table is built once and never altered.
    const auto found = std::ranges::find(commandTable(), code, &CommandLayout::code);
    return found == commandTable().end() ? nullptr : &*found;
}

}  // namespace melvix::net
