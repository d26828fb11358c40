#pragma once

#include <map>

#include "net/media/codec/CommandCodec.h"

namespace melvix::devserver {

/// What has been drawn in a class, kept by page so that a pupil who comes to a page later can be told.
class BoardHistory {
public:
    enum Surface { SLIDE = 0, WHITEBOARD = 1 };

    int page() const { return _page; }
    int whitePage() const { return _whitePage; }
    bool whiteboardOpen() const { return _whiteboardOpen; }

    /// Takes note of a command as it goes out to the class. One that leaves no lasting trace is not kept.
    void record(const net::Command& command);
    /// Those of a slide page are followed by what lies over the slides, whichever page shows.
    std::vector<net::Command> commandsOf(int page, int surface) const;

    struct VideoState {
        double seconds = 0;
        bool playing = false;
    };
    VideoState videoState(int video) const;

private:
    struct VideoClock {
        VideoState state;
        double since = 0;
    };

    std::vector<net::Command>& current();
    void toggleBlackboard(const net::Command& command, bool open);
    void forget(uint32_t first, uint32_t last);
    void controlVideo(const QVariantList& fields);

    std::map<std::pair<int, int>, std::vector<net::Command>> _surfaces;
    /// What belongs to no page: the blackboard with its drawings, the whiteboard's opening, the remark, the character.
    std::vector<net::Command> _overlays;
    std::map<int, VideoClock> _videos;
    int _page = 1;
    int _whitePage = 0;
    bool _whiteboardOpen = false;
    bool _blackboardOpen = false;
    bool _blackboardOpenedLast = false;
};

}  // namespace melvix::devserver
