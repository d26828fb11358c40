/*
 * Keeps a container's list of children in step with each child's parent, stage and cached pixels,
 * and tells the children when they come and go. An insertion takes the child from its old parent,
 * attaches it and then announces it; a removal announces first, while parent and stage are still
 * set, and detaches afterwards. Handlers run in the middle of both and may change the tree, so the
 * code holds its own references and looks at the parent or stage again before it goes on.
 */
#include "platform/display/Container.h"

#include <QScopedValueRollback>

#include <algorithm>

#include "platform/core/UncaughtErrors.h"
#include "platform/display/paint/SettledChildren.h"

namespace melvix::platform {

Container::Container() = default;

// Children that somebody else holds outlive the container, so their pointers to it and to the
// stage are cleared. No removal events are sent.
Container::~Container() {
    for (const auto& child : std::as_const(_children)) {
        child->_parent = nullptr;
        child->_settled = false;
        if (child->_stage) setStageOf(*child, nullptr);
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy holds the child while handlers of its move run.
void Container::insertChild(Ref<DisplayObject> child, int index) {
    if (!child) return;
    if (child->_parent == this) return setChildIndex(child, index);
    // `contains` is true for the container itself too. The check stands before any change, so the
    // tree is as it was when this throws.
    if (const auto* container = child->asContainer(); container && container->contains(this)) {
        throw Error("[Container] an object cannot be added to itself or to one of its children");
    }

    // Handlers may drop the last outside reference to this container while its method still runs.
    const auto self = refOf(this);
    child->removeFromParent();
    // A handler of the removal may have put it somewhere.
    if (child->_parent == this) return setChildIndex(child, index);
    // A handler moved it to another parent; it is taken from there without a second round of
    // events.
    if (child->_parent) child->_parent->detach(*child);
    // Clamped only now, because handlers may have changed the number of children. With 3 children,
    // 9 becomes 3 (on top) and -1 becomes 0.
    attach(child, std::clamp(index, 0, numChildren()));
    announceArrival(child);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy holds the child while handlers of its move run.
void Container::takeChild(Ref<DisplayObject> child) {
    if (!child || child->_parent != this) return;

    const auto self = refOf(this);
    announceDeparture(child);
    // False when a handler has already removed or moved the child, which then has no index here to
    // take out.
    if (child->_parent == this) detach(*child);
}

Ref<DisplayObject> Container::removeChildAt(int index) {
    auto child = getChildAt(index);
    removeChild(child);
    return child;
}

void Container::removeChildren() {
    const auto self = refOf(this);
    // Handlers may change `_children` during the loop. Those already gone are passed over by
    // `takeChild`, and those added meanwhile stay.
    const Children leaving = _children;
    std::for_each(leaving.rbegin(), leaving.rend(), [this](const auto& child) { removeChild(child); });
}

void Container::attach(const Ref<DisplayObject>& child, int index) {
    if (_settledChildren) _settledChildren->unsettleFrom(index);
    _children.insert(index, child);
    child->_parent = this;
    if (_stage) setStageOf(*child, _stage);
    child->repaint();
}

void Container::detach(DisplayObject& child) {
    // Must come while the parent is still set, since a repaint travels up through it; `attach`
    // repaints last for the same reason.
    child.repaint();
    if (_settledChildren) _settledChildren->childLeaving(child);
    child._parent = nullptr;
    if (child._stage) setStageOf(child, nullptr);
    // The list gives up its reference last, so `child` stays valid through the lines above.
    _children.removeAt(getChildIndex(&child));
}

void Container::announceArrival(const Ref<DisplayObject>& child) {
    child->dispatchEvent(Event(Event::ADDED, true));
    if (!child->_stage) return;

    Children subtree;
    collectSubtree(child, subtree);
    for (const auto& object : std::as_const(subtree)) {
        // The flag has each object told once: if a handler takes an object of the snapshot out and
        // puts it back, the inner insertion tells it, and this loop skips it.
        if (object->_stage && !std::exchange(object->_announced, true)) object->dispatch(Event::ADDED_TO_STAGE);
    }
}

void Container::announceDeparture(const Ref<DisplayObject>& child) {
    // A handler may remove the child once more: that inner removal tells the rest and takes it out.
    const bool nested = child->_leaving;
    const QScopedValueRollback leaving(child->_leaving, true);
    if (!nested) child->dispatchEvent(Event(Event::REMOVED, true));
    if (!_stage) return;

    Children subtree;
    collectSubtree(child, subtree);
    for (const auto& object : std::as_const(subtree)) {
        // A handler took the child away, and that removal has told the others.
        if (child->_parent != this) return;
        // `asContainer` is not null here, as an object other than `child` can only come from a
        // container's subtree.
        const bool stillBelow = object == child || child->asContainer()->contains(object);
        if (stillBelow && std::exchange(object->_announced, false)) object->dispatch(Event::REMOVED_FROM_STAGE);
    }
}

void Container::setStageOf(DisplayObject& object, Stage* stage) {
    object._stage = stage;
    // Lets the next arrival send ADDED_TO_STAGE again. No event is sent from here, so the whole
    // subtree has its new stage before the first handler runs.
    object._announced = false;
    object.dropLayer();
    const Container* container = object.asContainer();
    if (!container) return;

    if (container->_settledChildren) container->_settledChildren->unsettleFrom(0);
    for (const auto& child : container->_children) setStageOf(*child, stage);
}

void Container::collectSubtree(const Ref<DisplayObject>& object, Children& into) {
    into.append(object);
    if (const Container* container = object->asContainer()) {
        for (const auto& child : container->_children) collectSubtree(child, into);
    }
}

Ref<DisplayObject> Container::getChildByName(const QString& name) const {
    const auto found = std::ranges::find_if(_children, [&](const auto& child) { return child->name() == name; });
    return found == _children.end() ? nullptr : *found;
}

int Container::getChildIndex(const DisplayObject* child) const {
    // From both ends, because children nearly always come and go there.
    for (int low = 0, high = numChildren() - 1; low <= high; ++low, --high) {
        if (_children[high].get() == child) return high;
        if (_children[low].get() == child) return low;
    }
    return -1;
}

void Container::setChildIndex(const Ref<DisplayObject>& child, int index) {
    if (!child || child->_parent != this) return;
    const int from = getChildIndex(child);
    const int to = std::clamp(index, 0, numChildren() - 1);
    if (from == to) return;

    DisplayObject& moved = *child;
    // A stroke and the pen that draws it change places on every point; only where they overlap looks different.
    const bool passesOne = std::abs(from - to) == 1;
    // Read before the move: after a single step, this is the neighbour that changed places with
    // the child.
    DisplayObject& passed = *_children.at(to);
    const auto areaOf = [](const DisplayObject& object) {
        const QRectF area = object.extentInParent();
        return area.width() + area.height();
    };
    _children.move(from, to);
    if (_settledChildren) {
        _settledChildren->childLeaving(moved);
        _settledChildren->unsettleFrom(to);
    }
    (passesOne && areaOf(passed) < areaOf(moved) ? passed : moved).repaint();
}

bool Container::contains(const DisplayObject* object) const {
    while (object && object != this) object = object->_parent;
    return object != nullptr;
}

void Container::setCacheSettledChildren(bool cache) {
    if (cache == bool(_settledChildren)) return;
    if (_settledChildren) _settledChildren->unsettleFrom(0);
    _settledChildren = cache ? std::make_unique<SettledChildren>(*this) : nullptr;
}

QRectF Container::localBounds() const {
    QRectF bounds = contentBounds();
    for (const auto& child : _children) bounds |= child->boundsInParent();
    return bounds;
}

// Unlike `localBounds`, leaves hidden children out and takes filter margins in. A child shown
// later is added by the repaint in `setVisible`.
QRectF Container::measureExtent() const {
    QRectF extent = contentBounds();
    for (const auto& child : _children) {
        if (child->_visible) extent |= child->extentInParent();
    }
    return extent;
}

}  // namespace melvix::platform
