#pragma once

#include <QList>

#include "platform/display/InteractiveObject.h"

namespace melvix::platform {

class SettledChildren;

/// A display object that holds others; the first child is drawn first, at the bottom.
/// A null child, an object that is no child and an index out of range are passed over; only a cycle throws.
class Container : public InteractiveObject {
public:
    using Children = QList<Ref<DisplayObject>>;

    Container();
    ~Container() override;

    /// Puts `child` on top, taking it from any other parent. One that is here already is raised, without any event.
    template <class T>
    Ref<T> addChild(Ref<T> child) {
        insertChild(child, numChildren());
        return child;
    }
    template <class T>
    Ref<T> addChildAt(Ref<T> child, int index) {
        insertChild(child, index);
        return child;
    }
    /// Makes a `T` and adds it.
    template <class T, class... Arguments>
    Ref<T> emplaceChild(Arguments&&... arguments) {
        return addChild(make<T>(std::forward<Arguments>(arguments)...));
    }

    void removeChild(const Ref<DisplayObject>& child) { takeChild(child); }
    Ref<DisplayObject> removeChildAt(int index);
    /// The last first.
    void removeChildren();

    /// What every way of adding and of removing ends in, for containers that arrange their children.
    virtual void insertChild(Ref<DisplayObject> child, int index);
    virtual void takeChild(Ref<DisplayObject> child);

    int numChildren() const { return int(_children.size()); }
    /// A snapshot, which stays as it is while the container changes.
    Children children() const { return _children; }
    Ref<DisplayObject> getChildAt(int index) const { return _children.value(index); }
    Ref<DisplayObject> getChildByName(const QString& name) const;
    /// -1 for an object that is no child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const Ref<DisplayObject>& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const Ref<DisplayObject>& child, int index);
    /// True for the container itself and for descendants at any depth.
    bool contains(const DisplayObject* object) const;
    bool contains(const Ref<DisplayObject>& object) const { return contains(object.get()); }

    /// Off makes the container the target of whatever hits its children.
    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool enabled) { _mouseChildren = enabled; }
    bool tabChildren() const { return _tabChildren; }
    void setTabChildren(bool enabled) { _tabChildren = enabled; }

    /// For drawing surfaces, where children pile up and then stay as they are: those at the bottom that have stopped
    /// changing are kept as one picture of the screen's resolution, so new ink costs the same however much lies
    /// beneath it. Not for containers that move.
    void setCacheSettledChildren(bool cache);

    QRectF localBounds() const override;

private:
    friend class DisplayObject;
    friend class HitTester;
    friend class Renderer;
    friend class SettledChildren;
    friend class Stage;

    const Container* asContainer() const override { return this; }
    QRectF measureExtent() const override;

    void attach(const Ref<DisplayObject>& child, int index);
    void detach(DisplayObject& child);
    void announceArrival(const Ref<DisplayObject>& child);
    void announceDeparture(const Ref<DisplayObject>& child);
    static void setStageOf(DisplayObject& object, Stage* stage);
    static void collectSubtree(const Ref<DisplayObject>& object, Children& into);

    Children _children;
    std::unique_ptr<SettledChildren> _settledChildren;
    bool _mouseChildren = true;
    bool _tabChildren = true;
};

}  // namespace melvix::platform
