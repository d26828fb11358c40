/*
 * Lays children out in a line and takes its own size from them. A followed child's resize leads to
 * childrenChanged, and draw reports the box's new size by the same event, so a box that follows
 * this one can adjust in turn.
 */
#include "panelkit_core/widgets/StackBox.h"

#include "platform/display/Shape.h"

namespace melvix::panelkit_core {

namespace {

constexpr QSizeF PLACEHOLDER_SIZE(60, 20);
constexpr double PLACEHOLDER_ALPHA = 0.5;

}  // namespace

void StackBox::setPadding(double padding) {
    _padding = padding;
    invalidate();
}

void StackBox::follow(DisplayObject& child) {
    child.on(Event::RESIZE, this, &StackBox::childrenChanged);
    childrenChanged();
}

void StackBox::takeChild(Ref<DisplayObject> child) {
    if (!child || child->parent() != this) return;
    Widget::takeChild(child);
    // The handler goes too, so that a child living on elsewhere no longer disturbs this box.
    child->off(Event::RESIZE, this, &StackBox::childrenChanged);
    childrenChanged();
}

void StackBox::setEditorMode() {
    // A second call finds the flag set and adds no further placeholder.
    if (std::exchange(_hasPlaceholder, true)) return;
    paintPlaceholder(emplaceChild<Shape>()->graphics(), PLACEHOLDER_SIZE, _placeholderColor);
}

void StackBox::draw() {
    const bool vertical = _orientation == Qt::Vertical;
    double next = 0;
    double across = 0;
    for (const auto& child : children()) {
        vertical ? child->setY(next) : child->setX(next);
        next += (vertical ? child->height() : child->width()) + _padding;
        across = std::max(across, vertical ? child->width() : child->height());
    }
    // Heights of 20 and 30 with padding 5 put the children at 0 and 25; next ends at 60, and the
    // box is 55 high. An empty box gets 0, not a negative length.
    const double along = numChildren() > 0 ? next - _padding : 0;
    _width = vertical ? across : along;
    _height = vertical ? along : across;
    dispatch(Event::RESIZE);
}

void VerticalBox::insertChild(Ref<DisplayObject> child, int index) {
    // This is asked before the insertion, which changes the number of children.
    const bool appended = index == numChildren();
    StackBox::insertChild(child, index);
    if (child && appended) follow(*child);
}

void HorizontalBox::insertChild(Ref<DisplayObject> child, int index) {
    const bool appended = index == numChildren();
    StackBox::insertChild(child, index);
    if (child) follow(*child);
    if (!appended) invalidate();
}

void paintPlaceholder(Graphics& graphics, QSizeF size, Rgb color) {
    graphics.clear().lineStyle(1, BLACK).beginFill(color, PLACEHOLDER_ALPHA);
    graphics.drawRect(0, 0, size.width(), size.height()).endFill();
}

}  // namespace melvix::panelkit_core
