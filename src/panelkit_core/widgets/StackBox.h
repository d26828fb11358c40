#pragma once

#include "panelkit_core/Widget.h"

namespace melvix::panelkit_core {

/// Lines its children up along one axis, one frame after a change, and takes the size that they need.
class StackBox : public virtual Widget {
public:
    /// The gap between neighbours.
    double padding() const { return _padding; }
    void setPadding(double padding);

    void takeChild(Ref<DisplayObject> child) override;
    void setEditorMode() override;
    WrittenElement describe() override { return placedElement(className()); }

protected:
    StackBox(Qt::Orientation orientation, Rgb placeholderColor)
        : _orientation(orientation), _placeholderColor(placeholderColor) {}

    /// Lays out after the child's arrival and after each of its RESIZEs.
    void follow(DisplayObject& child);
    virtual void childrenChanged() { invalidate(); }
    void draw() override;

private:
    Qt::Orientation _orientation;
    Rgb _placeholderColor;
    double _padding = 5;
    bool _hasPlaceholder = false;
};

class VerticalBox : public StackBox, public IVxContainer {
public:
    /// A child put between others takes its place only at the next layout, and its RESIZE is not followed.
    void insertChild(Ref<DisplayObject> child, int index) override;
    QString className() const override { return "VxVBox"; }

protected:
    VerticalBox() : StackBox(Qt::Vertical, 0x00FF00) {}
};

class HorizontalBox : public StackBox {
public:
    void insertChild(Ref<DisplayObject> child, int index) override;
    QString className() const override { return "VxHBox"; }

protected:
    HorizontalBox() : StackBox(Qt::Horizontal, 0xFF9900) {}
};

/// How boxes show themselves in an editor.
void paintPlaceholder(Graphics& graphics, QSizeF size, Rgb color);

}  // namespace melvix::panelkit_core
