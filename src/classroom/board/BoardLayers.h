#pragma once

#include "classroom/board/DrawingSurface.h"
#include "platform/display/Sprite.h"
#include "shell/records/OnlineData.h"

namespace melvix::classroom {

class BlackBoard;
class ToolRecorder;
class WhiteBoards;

/// A page of the slides or of the whiteboard: what the server keeps a history of.
struct PageKey {
    enum Kind { SLIDE = 0, WHITEBOARD = 1 };

    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 misreads the defaulted comparison's zero.
    auto operator<=>(const PageKey&) const = default;

    int page = 0;
    int kind = SLIDE;
};

/// The layers of the class board: one for each slide page shown so far, the blackboard and the whiteboard above
/// them, and the cursors on top. It keeps `page` and `wpage` of the class record.
class BoardLayers {
public:
    /// `shown` hears of each page that comes into view, and `forgotten` of each that is let go with its ink: past
    /// `peer_limits::MAX_KEPT_PAGES` slide pages, or as many whiteboard pages, the one shown longest ago.
    BoardLayers(Ref<shell::OnlineData> onlineData, std::function<void(PageKey)> shown,
                std::function<void(PageKey)> forgotten = {});

    /// Adds the layers to the board, with the record's page showing.
    void addTo(Container& board);

    QSize size() const { return {_onlineData->bwidth, _onlineData->bheight}; }
    /// The screen's pixels to a unit of the board, across and down, as it is shown now.
    QSizeF pixelScale() const { return _pageContent->pixelScale(); }
    /// The slide page on show.
    int page() const { return _page; }
    Container& boardContent() const { return *_boardContent; }
    const Ref<Sprite>& showerContent() const { return _showerContent; }

    /// Turns the whiteboard while that is open, else the slides.
    void changePage(int nextpage);
    /// `place` counts only for the first opening. Closing discards the drawings.
    void drawBlackboard(bool open, QPointF place = {});
    void upBlackboard(QPointF place);
    void drawWhiteboard(bool open);
    bool isOpenBoard() const;
    bool isOpenWhiteBoard() const;

    /// What is drawn on now: the topmost of the two boards, or else the slide page.
    DrawingSurface realContent() const;
    /// Where ink is held on what was last found to be drawn on, in its own coordinates.
    QRectF realRect() const { return _realRect; }
    /// Where a layer lies on the board; null for the one that is drawn on now.
    QPointF realContentPos(const Container* display = nullptr) const;
    /// The slide page on show, whatever lies over it.
    DrawingSurface content() const;
    DrawingSurface rcontent() const { return content(); }
    /// None for a page that has never been shown, and for a blackboard that has never been opened.
    std::optional<DrawingSurface> surfaceOf(PageKey key) const;
    std::optional<DrawingSurface> blackboard() const;

    /// The pupil's own drawings are filed by the slide page that shows when they begin.
    void addRecorder(const Ref<ToolRecorder>& recorder) { _rcontent->push_back(recorder); }
    void eachRecorder(const std::function<void(ToolRecorder&)>& visit) const;

    void dispose();

private:
    using Recorders = std::vector<std::weak_ptr<ToolRecorder>>;

    void showSlide(int page);
    void showWhitePage(int page);

    Ref<shell::OnlineData> _onlineData;
    std::function<void(PageKey)> _shown;
    std::function<void(PageKey)> _forgotten;
    std::deque<int> _shownOrder;  ///< of the slide pages kept, the one shown last at the back
    std::map<int, Ref<Sprite>> _pageList;
    std::map<int, Recorders> _rpageList;
    Recorders* _rcontent = &_rpageList[0];
    int _page = 0;
    QRectF _contentRect;
    QRectF _blackRect;
    mutable QRectF _realRect;
    const Ref<Sprite> _pageContent = make<Sprite>();
    const Ref<Sprite> _boardContent = make<Sprite>();
    const Ref<Sprite> _showerContent = make<Sprite>();
    Ref<BlackBoard> _blackBoard;
    Ref<WhiteBoards> _whiteBoard;
};

}  // namespace melvix::classroom
