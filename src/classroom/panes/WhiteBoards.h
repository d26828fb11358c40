#pragma once

#include <map>

#include "platform/display/Sprite.h"

namespace melvix::classroom {

/// The large whiteboard, whose pages are its own. Children that are added to it go to the page on show.
class WhiteBoards : public Sprite {
public:
    /// `rect` is where it may be drawn on.
    explicit WhiteBoards(const QRectF& rect);

    void setSize(double w, double h);
    /// Where the pages lie on the board.
    void setCpos(double px, double py);

    /// True when that made the page.
    /// Past `peer_limits::MAX_KEPT_PAGES`, the page shown longest ago is let go, and `forgotten` hears of it.
    bool pageTo(uint32_t p);
    std::function<void(uint32_t)> forgotten;
    void pageUp();
    void pageDown() { pageTo(uint32_t(_page + 1)); }

    /// -1, and null, before the first `pageTo`.
    int64_t page() const { return _page; }
    const Ref<Sprite>& content() const { return _content; }
    /// Null for a page that has never been shown.
    Ref<Sprite> contentOf(uint32_t page) const;
    const QRectF& rectangle() const { return _rectangle; }
    bool isOpen() const { return parent() != nullptr; }

    void insertChild(Ref<DisplayObject> child, int index) override;
    void takeChild(Ref<DisplayObject> child) override;
    void dispose();

private:
    Ref<Sprite> _background;
    std::map<uint32_t, Ref<Sprite>> _pages;
    std::deque<uint32_t> _shownOrder;  ///< of the pages kept, the one shown last at the back
    Ref<Sprite> _content;
    int64_t _page = -1;
    QRectF _rectangle;
    QPointF _offset;
};

}  // namespace melvix::classroom
