#pragma once

#include "platform/core/Timer.h"
#include "platform/display/Shape.h"
#include "shell/main/ScrollImageItem.h"

namespace melvix::shell {

/// A carousel of pictures with page dots. It is swiped sideways, and goes on by itself every five seconds.
/// With fewer than three pictures it stands still.
class ScrollImages : public Sprite {
public:
    explicit ScrollImages(int width = 400, int height = 400, bool autoPlay = true);

    void addItem(const QString& url, const QString& targetUrl);
    void showItem(int index);
    int index() const { return _index; }

    /// The slots beside the one that shows are masked away, and do not count.
    QRectF localBounds() const override { return {QPointF(), _size}; }
    void removeMe() { removeFromParent(); }
    void unsetup();

private:
    enum Turn { PREVIOUS = -1, BACK = 0, NEXT = 1 };

    bool placeNeighbours();
    void slide(Turn turn);
    void slideTo(const Ref<ScrollImageItem>& item, double x, double seconds);
    void drawDots();
    void tick();
    void press(MouseEvent& event);
    void follow(MouseEvent& event);
    void release();

    QSizeF _size;
    bool _autoPlay;
    std::vector<Ref<ScrollImageItem>> _items;
    int _index = 0;
    /// The slots placed for the running drag or slide: previous, current and next.
    std::array<Ref<ScrollImageItem>*, 3> placed() { return {&_item0, &_item1, &_item2}; }
    Ref<ScrollImageItem>& placed(Turn place) { return *placed()[1 + place]; }

    Ref<ScrollImageItem> _item0;
    Ref<ScrollImageItem> _item1;
    Ref<ScrollImageItem> _item2;
    Ref<ScrollImageItem> _temp;  ///< stays when the running slide ends
    Ref<Shape> _dots = make<Shape>();
    Timer _timer;
    int _ticks = 0;
    Object _dragging;
    double _lastPointerX = 0;
};

}  // namespace melvix::shell
