#pragma once

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace melvix::shell::stuff {

/// A column of items in a clipped window. It is dragged, with a rubber band at both ends and a fling at the release;
/// a click on an item sends CHOOSE.
class ScrollList : public Sprite {
public:
    static constexpr EventType<Event> CHOOSE{"CHOOSE_ITEM"};

    ScrollList();

    /// It shows at the next `refresh`.
    void push(const Ref<DisplayObject>& item);
    /// Lays the items out afresh, from the top.
    void refresh();
    /// Takes the items off the screen; `clear` also forgets them.
    void clearScreen() { _content->removeChildren(); }
    void clear();
    void repos();

    const QRectF& showRect() const { return _showRect; }
    void setShowRect(const QRectF& window);
    /// The item of the last choice.
    const Ref<DisplayObject>& target() const { return _target; }

    void removeMe() { removeFromParent(); }
    void dispose();

    int padding = 10;   ///< between items
    int backSize = 50;  ///< how far the content can be pulled past an end
    int maxPerNum = 0;  ///< how many items show; all when it is below 1

private:
    void press(MouseEvent& event);
    void follow();
    void release(MouseEvent& event);
    void choose(const EventDispatcher* clicked);
    void wheel(MouseEvent& event);
    void settle();

    Children _items;
    Ref<Sprite> _content;
    Ref<Shape> _window;
    QRectF _showRect;
    Ref<DisplayObject> _target;

    Object _press;  ///< owns the listeners of the press that is under way
    const EventDispatcher* _pressed = nullptr;
    bool _stillClick = false;
    double _gripY = 0;  ///< in the content's coordinates
    int _lastStep = 0;
};

}  // namespace melvix::shell::stuff
