#pragma once

#include <deque>
#include <set>

#include "classroom/board/BoardLayers.h"
#include "classroom/board/BoardPainter.h"

namespace melvix::classroom {

/// Asks for what was drawn on a page before the pupil first saw it, and draws the answer on that page, whichever is
/// showing by then. An answer holds everything up to that moment, so it replaces what has been received for the page
/// meanwhile.
///
/// A history is what arrives from its request to its answer. Our server also marks where it begins, and from the
/// first such mark on, a history begins there. Pages are asked for one at a time, so that two histories never overlap.
class PageHistories {
public:
    PageHistories(BoardLayers& layers, Overlays& overlays, BoardPainter& live)
        : _layers(layers), _overlays(overlays), _live(live) {}

    /// Asks once for each page, and again only after a failure.
    void request(PageKey page);
    /// A page let go with its ink is asked for again when it shows again.
    void forget(PageKey page);
    /// The request in flight has been refused.
    void failed();
    /// The server marks where the history of that page begins.
    void begin(PageKey page);
    /// While a page's history is being drawn.
    bool getRecord() const { return _run.has_value(); }
    /// Takes a command of the run. Returns true for one that the board should carry out as if it were live.
    bool replay(uint32_t code, const CommandData& data);
    /// The answer to the request in flight: its history is complete.
    void answered();
    /// Ends the run without asking for more.
    void end();

private:
    struct Run {
        PageKey page;
        BoardPainter painter;
        /// Only the first run tells how the class stands: its boards, cameras, remark and character. The pupil has
        /// seen every change since, so in later runs all that is old news.
        bool setsTheScene;
        /// Begun at a mark of the server, so that nothing live is in it.
        bool marked;
        std::optional<bool> onBlackboard;
    };

    void askNext();
    void start(PageKey page, bool marked);
    void draw(uint32_t code, const CommandData& data);
    /// Points of a stroke that this run has not begun go on with a live stroke.
    bool continuesLive(uint32_t code, const CommandData& data) const;

    BoardLayers& _layers;
    Overlays& _overlays;
    BoardPainter& _live;
    std::set<PageKey> _asked;
    std::deque<PageKey> _waiting;
    std::optional<PageKey> _inFlight;
    std::optional<Run> _run;
    bool _serverMarks = false;
    bool _sceneIsSet = false;
};

}  // namespace melvix::classroom
