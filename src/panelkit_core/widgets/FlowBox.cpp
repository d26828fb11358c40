/*
 * Places children from left to right and starts a new row when one does not fit. `_cursors` keeps
 * the state of the flow behind each placed child, so a change near the end resumes from a stored
 * cursor instead of the first child. Each layout ends with a RESIZE, by which an enclosing box
 * that follows this one lays itself out again.
 */
#include "panelkit_core/widgets/FlowBox.h"

#include "panelkit_core/widgets/StackBox.h"

namespace melvix::panelkit_core {

namespace {

/// Children may change their size without a RESIZE, mostly just after they were added. A change measures this many
/// before it again, and not all of them, so that filling a box takes linear time.
constexpr int REMEASURED_CHILDREN = 64;
constexpr double MIN_PLACEHOLDER_HEIGHT = 20;

}  // namespace

void FlowBox::change(uint32_t& setting, uint32_t value) {
    setting = value;
    layOutAll();
}

void FlowBox::insertChild(Ref<DisplayObject> child, int index) {
    if (!child) return;
    const bool appended = index == numChildren();
    // Both cases shift children that already have cursors, so the next layout must start at the
    // first child.
    if (!appended || child->parent() == this) _cursors.clear();
    Widget::insertChild(child, index);
    if (!appended) return;
    child->on(Event::RESIZE, this, &FlowBox::layOutAll);
    layOutNear(index);
}

void FlowBox::takeChild(Ref<DisplayObject> child) {
    if (!child || child->parent() != this) return;
    const int index = getChildIndex(child);
    Widget::takeChild(child);
    child->off(Event::RESIZE, this, &FlowBox::layOutAll);
    if (!_releasing) layOutNear(index);
}

void FlowBox::unsetup() {
    Widget::unsetup();
    // Keeps `takeChild` from laying out the rest after each removal; the one layout at the end
    // also drops the stale cursors.
    _releasing = true;
    for (const auto& child : children()) {
        if (const auto widget = as<Widget>(child)) widget->unsetup();
        if (const auto disposable = as<IDisposeable>(child)) disposable->dispose();
        removeChild(child);
    }
    _releasing = false;
    layOutAll();
}

void FlowBox::setEditorMode() {
    if (_placeholder) return;
    _placeholder = make<Shape>();
    addChild(_placeholder);
}

// Appending to 1000 placed children restarts at 936. The upper bound keeps `layOutFrom` from
// starting behind the last known cursor.
void FlowBox::layOutNear(int index) {
    layOutFrom(std::clamp(index - REMEASURED_CHILDREN, 0, int(_cursors.size())));
}

void FlowBox::layOutFrom(int first) {
    _cursors.resize(first);
    Cursor cursor = _cursors.empty() ? Cursor() : _cursors.back();
    for (int index = first; index < numChildren(); ++index) {
        cursor = _cursors.emplace_back(place(*getChildAt(index), cursor));
    }
    if (_align == CENTER) centre();
    if (_placeholder) {
        const QSizeF size(_maxWidth, std::max(cursor.usedHeight, MIN_PLACEHOLDER_HEIGHT));
        paintPlaceholder(_placeholder->graphics(), size, WHITE);
    }
    dispatch(Event::RESIZE);
}

FlowBox::Cursor FlowBox::place(DisplayObject& child, Cursor cursor) const {
    const double width = child.width();
    // With a `_maxWidth` of 100 and gaps of 5, two children of 45 share a row, as 50 + 5 + 45 is
    // not over 100; a third wraps.
    if (cursor.usedWidth + _paddingx + width > _maxWidth) {
        cursor = {.usedHeight = cursor.usedHeight + cursor.rowHeight + _paddingy};
    }
    child.setPosition(cursor.usedWidth, cursor.usedHeight);
    cursor.rowHeight = std::max(cursor.rowHeight, std::trunc(child.height()));
    cursor.usedWidth = std::trunc(cursor.usedWidth + width + _paddingx);
    return cursor;
}

void FlowBox::centre() {
    if (x() != _centredX) _zerox = std::trunc(x());
    setX(_zerox + halved(_maxWidth - trueWidth()));
    // Reads the x back instead of keeping the computed one, so that the comparison above holds
    // whatever `setX` stored.
    _centredX = x();
}

}  // namespace melvix::panelkit_core
