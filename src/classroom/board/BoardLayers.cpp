/*
 * Decides which layer of the board is drawn on, and keeps the number of pages within bounds. Slide
 * pages are sprites swapped in and out of `_pageContent`, while the blackboard and the whiteboard
 * are made at their first opening and then added to or taken from `_boardContent`; their order
 * there picks the surface that realContent returns. Page turns are written to the shared class
 * record and reported through `_shown`, and a dropped page through `_forgotten`. addTo must come
 * first, since it sets the rectangles and shows the first page.
 */
#include "classroom/board/BoardLayers.h"

#include "classroom/PeerLimits.h"
#include "classroom/panes/BlackBoard.h"
#include "classroom/panes/WhiteBoards.h"
#include "classroom/tools/ToolRecorder.h"
#include "classroom/tools/ToolShower.h"

namespace melvix::classroom {
namespace {

constexpr double BLACK_SHARE = 0.6;
constexpr double BLACK_MARGIN = 5;
constexpr double WHITE_INDENT = 100;
constexpr double WHITE_MARGIN = 25;

// A size of 600 by 360 with a margin of 5 gives the rectangle from (5, 5) to (595, 355).
QRectF inset(QSizeF size, double margin) {
    return QRectF({}, size).adjusted(margin, margin, -margin, -margin);
}

void empty(Container& layer) {
    for (const auto& child : layer.children()) {
        if (const auto renderer = as<ToolShower>(child)) renderer->dispose();
    }
    layer.removeChildren();
}

}  // namespace

BoardLayers::BoardLayers(Ref<shell::OnlineData> onlineData, std::function<void(PageKey)> shown,
                         std::function<void(PageKey)> forgotten)
    : _onlineData(std::move(onlineData)), _shown(std::move(shown)), _forgotten(std::move(forgotten)) {
    // The cursors lie above the boards and must not take the mouse events meant for them.
    _showerContent->setMouseEnabled(false);
    _showerContent->setMouseChildren(false);
}

void BoardLayers::addTo(Container& board) {
    _realRect = _contentRect = QRectF({}, size());
    for (const auto& layer : {_pageContent, _boardContent, _showerContent}) board.addChild(layer);
    showSlide(_onlineData->page);
}

void BoardLayers::changePage(int nextpage) {
    if (isOpenWhiteBoard()) return showWhitePage(nextpage);
    // An open whiteboard is turned even to the page it already shows, but a slide page that is
    // showing is left alone.
    if (nextpage != _page) showSlide(nextpage);
}

void BoardLayers::showSlide(int page) {
    _onlineData->page = _page = page;
    Ref<Sprite>& layer = _pageList[page];
    if (!layer) (layer = make<Sprite>())->setCacheSettledChildren(true);
    _rcontent = &_rpageList[page];
    _pageContent->removeChildren();
    _pageContent->addChild(layer);

    // Moves a page shown again to the back, so that it is listed once. With 16 pages kept, a 17th
    // drops the one at the front; the current page is at the back and never goes, which keeps
    // `_rcontent` valid.
    std::erase(_shownOrder, page);
    _shownOrder.push_back(page);
    while (_shownOrder.size() > peer_limits::MAX_KEPT_PAGES) {
        const int oldest = _shownOrder.front();
        _shownOrder.pop_front();
        if (const auto kept = _pageList.extract(oldest); !kept.empty()) empty(*kept.mapped());
        _rpageList.erase(oldest);
        if (_forgotten) _forgotten({oldest, PageKey::SLIDE});
    }
    _shown({page, PageKey::SLIDE});
}

void BoardLayers::showWhitePage(int page) {
    _onlineData->wpage = std::max(0, page);
    _whiteBoard->pageTo(uint32_t(_onlineData->wpage));
    _shown({_onlineData->wpage, PageKey::WHITEBOARD});
}

void BoardLayers::drawBlackboard(bool open, QPointF place) {
    if (open && !_blackBoard) {
        _blackBoard = make<BlackBoard>(int(size().width() * BLACK_SHARE), int(size().height() * BLACK_SHARE));
        _blackRect = inset({_blackBoard->width(), _blackBoard->height()}, BLACK_MARGIN);
        upBlackboard(place);
    }
    if (open) {
        _boardContent->addChild(_blackBoard);
    } else if (_blackBoard) {
        _boardContent->removeChild(_blackBoard);
        empty(*_blackBoard->content);
    }
    // Called for its side effect: it brings `_realRect` up to date.
    realContent();
}

void BoardLayers::upBlackboard(QPointF place) {
    if (_blackBoard) _blackBoard->setPosition(place);
}

void BoardLayers::drawWhiteboard(bool open) {
    if (!open) {
        _boardContent->removeChild(_whiteBoard);
        return void(realContent());
    }
    if (!_whiteBoard) {
        // A board 1000 wide gives a whiteboard 800 wide at x 100; one of 150 would give -50, hence
        // the floor of 1.
        const QSizeF extent(std::max(1.0, size().width() - 2 * WHITE_INDENT), size().height());
        _whiteBoard = make<WhiteBoards>(inset(extent, WHITE_MARGIN));
        _whiteBoard->forgotten = [this](uint32_t page) {
            if (_forgotten) _forgotten({int(page), PageKey::WHITEBOARD});
        };
        _whiteBoard->setSize(extent.width(), extent.height());
        _whiteBoard->setPosition(WHITE_INDENT, 0);
    }
    _boardContent->addChild(_whiteBoard);
    // The whiteboard reopens at the page in the record, which closing leaves as it was.
    showWhitePage(_onlineData->wpage);
    realContent();
}

bool BoardLayers::isOpenBoard() const {
    return _blackBoard && _blackBoard->parent();
}

bool BoardLayers::isOpenWhiteBoard() const {
    return _whiteBoard && _whiteBoard->isOpen();
}

DrawingSurface BoardLayers::realContent() const {
    const int black = _boardContent->getChildIndex(_blackBoard), white = _boardContent->getChildIndex(_whiteBoard);
    // Two children cannot share an index, so equal ones mean that neither board is open, and the
    // slide page is used. This needs getChildIndex to rank an absent board below a present one.
    DrawingSurface surface = black == white  ? content()
                             : black > white ? *blackboard()
                                             : *surfaceOf({int(_whiteBoard->page()), PageKey::WHITEBOARD});
    surface.chalk = isOpenBoard();
    _realRect = surface.rect;
    return surface;
}

QPointF BoardLayers::realContentPos(const Container* display) const {
    // This does not recurse without end: realContent asks for positions too, but always names a
    // layer.
    if (!display) display = realContent().layer.get();
    if (_blackBoard && display == _blackBoard->content.get()) return _blackBoard->position();
    if (_whiteBoard && display == _whiteBoard->contentOf(_whiteBoard->page()).get()) return _whiteBoard->position();
    return {};
}

void BoardLayers::eachRecorder(const std::function<void(ToolRecorder&)>& visit) const {
    for (const auto& [page, recorders] : _rpageList) {
        for (const auto& each : recorders) {
            // A recorder that no longer exists is skipped; its entry stays until the list of its
            // page goes.
            if (const auto recorder = each.lock()) visit(*recorder);
        }
    }
}

DrawingSurface BoardLayers::content() const {
    return *surfaceOf({_page, PageKey::SLIDE});
}

std::optional<DrawingSurface> BoardLayers::surfaceOf(PageKey key) const {
    if (key.kind == PageKey::WHITEBOARD) {
        const auto sheet = _whiteBoard ? _whiteBoard->contentOf(uint32_t(key.page)) : nullptr;
        if (sheet) return DrawingSurface{sheet, _whiteBoard->position(), _whiteBoard->rectangle()};
    } else if (const auto found = _pageList.find(key.page); found != _pageList.end()) {
        return DrawingSurface{found->second, realContentPos(found->second.get()), _contentRect};
    }
    return std::nullopt;
}

std::optional<DrawingSurface> BoardLayers::blackboard() const {
    if (!_blackBoard) return std::nullopt;
    return DrawingSurface{_blackBoard->content, realContentPos(_blackBoard->content.get()), _blackRect, BLACK_MARGIN,
                          true};
}

void BoardLayers::dispose() {
    drawBlackboard(false);
    if (const auto black = std::exchange(_blackBoard, nullptr)) black->dispose();
    if (const auto white = std::exchange(_whiteBoard, nullptr)) white->dispose();
    for (const auto& [page, layer] : _pageList) empty(*layer);
    _rpageList.clear();
    // Clearing destroyed the list that `_rcontent` points to, and addRecorder writes through it.
    _rcontent = &_rpageList[_page];
    _boardContent->removeChildren();
    _showerContent->removeChildren();
}

}  // namespace melvix::classroom
