#include "panelkit_old/VxText.h"

namespace melvix::panelkit_old {

VxText::VxText(const QString& text, OptionalRgb fontcolor, OptionalRgb bgcolor, OptionalRgb border, double size)
    : TextWidget(text, font, size, border) {
    if (fontcolor >= 0) _textField->setTextColor(fontcolor);
    if (bgcolor >= 0) setBgColor(bgcolor);
}

void VxText::autoGrow() {
    const QSizeF size = grownSize();
    setWidth(size.width());
    setHeight(size.height());
}

Ref<panelkit_core::Widget> VxText::clone() {
    const auto copy = make<VxText>();
    copyLook(*copy, PLACEHOLDER);
    return copy;
}

}  // namespace melvix::panelkit_old
