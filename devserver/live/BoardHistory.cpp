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
    const int first = command.values.value(FIRST).toInt();
    switch (command.code) {
        case cmd::PAGE_TURN: (_whiteboardOpen ? _whitePage : _page) = first; return;
        case cmd::WHITEBOARD:
            // It is a state and no drawing: only an opening that still holds is of use to anybody.
            forget(cmd::WHITEBOARD, cmd::WHITEBOARD);
            if ((_whiteboardOpen = first == 1)) slide().push_back(command);
            return;
        case cmd::HANZI_PANEL: return first == 1 ? current().push_back(command) : forget(cmd::HANZI, cmd::HANZI_PANEL);
        case cmd::REMARK_CLOSED: return forget(cmd::REMARK_OPENED, cmd::REMARK_REPLY);
        case cmd::PEN_BEGIN: return current().push_back(withoutInterval(command, FIRST + 3));
        case cmd::ERASER_BEGIN: return current().push_back(withoutInterval(command, FIRST));
        case cmd::POINTER_BEGIN:
        case cmd::POINTER_POINTS:
        case cmd::VIDEO_NOTICE: return;
        case cmd::VIDEO: _videos.erase(first); break;
        case cmd::VIDEO_CONTROL:
            controlVideo(command.values);
            if (command.values.value(FIRST + 1).toInt() <= SEEK) return;
            break;
        default: break;
    }
    current().push_back(command);
}

void BoardHistory::forget(uint32_t first, uint32_t last) {
    for (auto& [surface, commands] : _surfaces) {
        std::erase_if(commands, [&](const Command& command) { return command.code >= first && command.code <= last; });
    }
}

std::vector<Command> BoardHistory::commandsOf(int page, int surface) const {
    const auto found = _surfaces.find({surface, page});
    return found == _surfaces.end() ? std::vector<Command>() : found->second;
}

void BoardHistory::controlVideo(const QVariantList& fields) {
    const int video = fields.value(FIRST).toInt(), operation = fields.value(FIRST + 1).toInt();
    VideoState state = videoState(video);
    if (operation == PAUSE || operation == PLAY) state.playing = operation == PLAY;
    if (operation == SEEK) state.seconds = fields.value(FIRST + 2).toDouble();
    _videos[video] = {state, Clock::seconds()};
}

BoardHistory::VideoState BoardHistory::videoState(int video) const {
    const auto found = _videos.find(video);
    if (found == _videos.end()) return {};
    const auto& [state, since] = found->second;
    return {state.seconds + (state.playing ? Clock::seconds() - since : 0), state.playing};
}

}  // namespace melvix::devserver
