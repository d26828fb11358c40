/*
 * Shows one sheet at a time above a fixed background and sends added children to that sheet.
 * pageTo creates or swaps the sheet, and children added before its first call are dropped. _pages
 * and _shownOrder name the same pages, so they must change together.
 */
#include "classroom/panes/WhiteBoards.h"

#include "classroom/PeerLimits.h"
#include "classroom/tools/ToolShower.h"
#include "lesson/props/WhiteBoard.h"

namespace melvix::classroom {

WhiteBoards::WhiteBoards(const QRectF& rect) : _background(make<lesson::WhiteBoard>()), _rectangle(rect) {
    // The base method is named because the override sends children to _content, which is still
    // null here.
    Sprite::insertChild(_background, 0);
}

void WhiteBoards::setSize(double w, double h) {
    if (!_background) return;
    _background->setWidth(w);
    _background->setHeight(h);
}

void WhiteBoards::setCpos(double px, double py) {
    _offset = {px, py};
    if (_content) _content->setPosition(_offset);
}

bool WhiteBoards::pageTo(uint32_t p) {
    if (p == _page) return false;
    Sprite::takeChild(_content);

    Ref<Sprite>& sheet = _pages[p];
    const bool isNew = !sheet;
    if (isNew) (sheet = make<Sprite>())->setCacheSettledChildren(true);
    _content = sheet;
    _page = p;
    _content->setPosition(_offset);
    Sprite::insertChild(_content, numChildren());

    // With room for 3, showing 0, 1, 2, 0, 3 lets go of 1, because the return to 0 moved it to the
    // back.
    std::erase(_shownOrder, p);
    _shownOrder.push_back(p);
    while (_shownOrder.size() > peer_limits::MAX_KEPT_PAGES) {
        const uint32_t oldest = _shownOrder.front();
        _shownOrder.pop_front();
        // Extracted before `forgotten` runs, so contentOf already gives null for it.
        if (const auto sheet = _pages.extract(oldest); !sheet.empty()) {
            for (const auto& child : sheet.mapped()->children()) {
                if (const auto renderer = as<ToolShower>(child)) renderer->dispose();
            }
            sheet.mapped()->removeChildren();
        }
        if (forgotten) forgotten(oldest);
    }
    return isNew;
}

void WhiteBoards::pageUp() {
    if (_page > 0) pageTo(uint32_t(_page - 1));
}

Ref<Sprite> WhiteBoards::contentOf(uint32_t page) const {
    const auto found = _pages.find(page);
    return found == _pages.end() ? nullptr : found->second;
}

void WhiteBoards::insertChild(Ref<DisplayObject> child, int /*index*/) {
    if (_content) _content->addChild(std::move(child));
}

void WhiteBoards::takeChild(Ref<DisplayObject> child) {
    // Background and sheet sit on the board itself; anything else is looked for on the sheet.
    if (child && child->parent() == this) return Sprite::takeChild(std::move(child));
    if (_content) _content->removeChild(child);
}

void WhiteBoards::dispose() {
    for (const auto& [number, sheet] : std::exchange(_pages, {})) sheet->removeChildren();
    _shownOrder.clear();
    removeChildren();
    _content = _background = nullptr;
    _rectangle = {};
}

}  // namespace melvix::classroom
