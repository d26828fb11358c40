/*
 * Keeps the commands that would redraw a class's board, in the order they came. record sorts them:
 * page numbers and open boards become fields, videos get a clock, and drawings join the list that
 * current picks from those fields. commandsOf hands a page's list back for replay. Commands must
 * therefore be recorded in the order in which the class sees them.
 */
#include "devserver/live/BoardHistory.h"

#include "net/media/codec/CommandCodes.h"
#include "platform/core/Clock.h"

namespace melvix::devserver {
namespace {

using namespace net;

/// After the status and the author.
constexpr int FIRST = 2;
enum VideoOperation { PAUSE = 103, PLAY = 104, SEEK = 105 };

/// The past is redrawn at once, not at the pace at which it was drawn.
Command withoutInterval(Command command, int field) {
    command.values[field] = 0;
    return command;
}

}  // namespace

void BoardHistory::record(const Command& command) {
    // A command too short to have this field reads as 0, which counts as closing for the boards
    // and panels.
    const int first = command.values.value(FIRST).toInt();
    switch (command.code) {
        // The turn applies to the surface that shows. It is not stored as a command, since
        // LiveClass::join sends both page numbers.
        case cmd::PAGE_TURN: (_whiteboardOpen ? _whitePage : _page) = first; return;
        case cmd::WHITEBOARD:
            // It is a state and no drawing: only an opening that still holds is of use to anybody.
            forget(cmd::WHITEBOARD, cmd::WHITEBOARD);
            if ((_whiteboardOpen = first == 1)) _overlays.push_back(command);
            _blackboardOpenedLast = false;
            return;
        case cmd::BLACKBOARD: return toggleBlackboard(command, first == 1);
        case cmd::BLACKBOARD_MOVED:
        case cmd::HANZI:
        case cmd::HANZI_CONTROL:
        case cmd::REMARK_OPENED:
        case cmd::REMARK_REPLY: return _overlays.push_back(command);
        case cmd::HANZI_PANEL: return first == 1 ? _overlays.push_back(command) : forget(cmd::HANZI, cmd::HANZI_PANEL);
        case cmd::REMARK_CLOSED: return forget(cmd::REMARK_OPENED, cmd::REMARK_REPLY);
        // Counted with status and author, the interval is field 5 of a pen and field 2 of an
        // eraser.
        case cmd::PEN_BEGIN: return current().push_back(withoutInterval(command, FIRST + 3));
        case cmd::ERASER_BEGIN: return current().push_back(withoutInterval(command, FIRST));
        case cmd::POINTER_BEGIN:
        case cmd::POINTER_POINTS:
        case cmd::VIDEO_NOTICE: return;
        // A video opened anew starts at 0 and paused, so its old clock goes. The command itself is
        // kept below.
        case cmd::VIDEO: _videos.erase(first); break;
        case cmd::VIDEO_CONTROL:
            controlVideo(command.values);
            // Pausing, playing and seeking live on in the clock alone; replaying them would repeat
            // old jumps. Higher operations are kept as commands.
            if (command.values.value(FIRST + 1).toInt() <= SEEK) return;
            break;
        default: break;
    }
    current().push_back(command);
}

std::vector<Command>& BoardHistory::current() {
    // With both boards open, the one opened last takes the drawing. If the whiteboard opened over
    // the blackboard and then closes, drawings go to the blackboard again.
    if (_blackboardOpen && (_blackboardOpenedLast || !_whiteboardOpen)) return _overlays;
    return _whiteboardOpen ? _surfaces[{WHITEBOARD, _whitePage}] : _surfaces[{SLIDE, _page}];
}

/// Its drawings go when it closes. Its openings and moves stay, because it keeps its place.
void BoardHistory::toggleBlackboard(const Command& command, bool open) {
    _blackboardOpen = _blackboardOpenedLast = open;
    _overlays.push_back(command);
    if (open) return;
    // The ranges go by the numbers of the codes, so a new kind of drawing must fall into one of
    // them to vanish with the board.
    forget(cmd::PEN_BEGIN, cmd::MOVE_GROUP);
    forget(cmd::ELLIPSE, cmd::ERASER_POINTS);
    forget(cmd::WAVY_LINE, cmd::DOUBLE_LINE);
    forget(cmd::WIPE, cmd::WIPE);
    forget(cmd::TEXT, cmd::VIDEO_CONTROL);
}

// Both ends are included. Only the overlays are searched; what was drawn on pages stays.
void BoardHistory::forget(uint32_t first, uint32_t last) {
    std::erase_if(_overlays, [&](const Command& command) { return command.code >= first && command.code <= last; });
}

std::vector<Command> BoardHistory::commandsOf(int page, int surface) const {
    const auto found = _surfaces.find({surface, page});
    auto commands = found == _surfaces.end() ? std::vector<Command>() : found->second;
    if (surface == SLIDE) commands.insert(commands.end(), _overlays.begin(), _overlays.end());
    return commands;
}

void BoardHistory::controlVideo(const QVariantList& fields) {
    const int video = fields.value(FIRST).toInt(), operation = fields.value(FIRST + 1).toInt();
    // The state is first brought up to now, so that a pause keeps the place reached: playing from
    // second 10 and paused 5 seconds later, it is stored as 15. A seek leaves playing as it was.
    VideoState state = videoState(video);
    if (operation == PAUSE || operation == PLAY) state.playing = operation == PLAY;
    if (operation == SEEK) state.seconds = fields.value(FIRST + 2).toDouble();
    _videos[video] = {state, Clock::seconds()};
}

BoardHistory::VideoState BoardHistory::videoState(int video) const {
    const auto found = _videos.find(video);
    if (found == _videos.end()) return {};
    const auto& [state, since] = found->second;
    // The position is worked out when asked for: 15 stored and playing for 3 seconds gives 18.
    return {state.seconds + (state.playing ? Clock::seconds() - since : 0), state.playing};
}

}  // namespace melvix::devserver
