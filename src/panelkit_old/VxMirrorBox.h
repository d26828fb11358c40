#pragma once

#include "panelkit_core/widgets/MirrorBox.h"
#include "panelkit_old/VxComponent.h"
#include "platform/display/Shape.h"

namespace melvix::panelkit_old {

class VxMirrorBox : public panelkit_core::MirrorBox, public VxComponent {
public:
    explicit VxMirrorBox(Pictures res = {}, int width = 0, int height = 0) : MirrorBox(std::move(res), width, height) {}

    using Widget::setMask;
    /// Prepares a shape with a fill of `image`. Nothing is drawn into it, and it is neither shown nor applied.
    void setMask(const Ref<BitmapData>& image, double /*alpha*/ = 1, const QTransform& matrix = {}) {
        if (!_maskShape) _maskShape = make<Shape>();
        _maskShape->graphics().clear().beginBitmapFill(image, matrix, false);
    }

    Ref<Widget> clone() override { return copiedInto(make<VxMirrorBox>()); }
    void unsetup() override {
        MirrorBox::unsetup();
        _maskShape = nullptr;
    }

private:
    Ref<Shape> _maskShape;
};

}  // namespace melvix::panelkit_old
