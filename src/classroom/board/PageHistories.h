#pragma once

#include <deque>
#include <set>

#include "classroom/board/BoardLayers.h"
#include "classroom/board/BoardPainter.h"

namespace melvix::classroom {

/// Asks for what was drawn on a page before the pupil first saw it, and draws the answer on that page, whichever is
/// showing by then. An answer is one unbroken run of commands and holds everything up to that moment, so it replaces
/// what has been received for the page meanwhile.
class PageHistories {
public:
    PageHistories(BoardLayers& layers, Overlays& overlays, BoardPainter& live)
        : _layers(layers), _overlays(overlays), _live(live) {}

    /// Asks once for each page, and again only after a failure.
    void request(PageKey page);
    /// The oldest request has been refused.
    void failed();

    void begin(PageKey page);
    /// While a page's history is being drawn.
    bool getRecord() const { return _run.has_value(); }
    /// Takes a command of the run. Returns true for one that the board should carry out as if it were live.
    bool replay(uint32_t code, const CommandData& data);
    void end();

private:
    struct Run {
        PageKey page;
        BoardPainter painter;
        /// Only the first run tells how the class stands: its boards, cameras, remark and character. The pupil has
        /// seen every change since, so in later runs all that is old news.
        bool setsTheScene;
        std::optional<bool> onBlackboard;
    };

    void draw(uint32_t code, const CommandData& data);

    BoardLayers& _layers;
    Overlays& _overlays;
    BoardPainter& _live;
    std::set<PageKey> _asked;
    std::deque<PageKey> _unanswered;
    std::optional<Run> _run;
    bool _sceneIsSet = false;
};

}  // namespace melvix::classroom
