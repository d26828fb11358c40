#pragma once

#include "panelkit_core/widgets/ItemList.h"
#include "panelkit_old/VxComponent.h"

namespace melvix::panelkit_old {

/// A list whose selection follows the pointer over its text items. A click on any item selects it and sends SELECT.
class VxList : public panelkit_core::ItemList, public VxComponent {
public:
    VxList();

    /// A `blockW` of 0 lets each new item take its text's size, in white.
    void setFormat(uint32_t blockW, uint32_t blockH, OptionalRgb textColor, OptionalRgb hoverColor, double hoverAlpha,
                   uint32_t textSize = 12) {
        adoptFormat({blockW, blockH, textColor, hoverColor, hoverAlpha, textSize});
    }
    void addStuff(const panelkit_core::Content& lable, const QVariant& data) override;
    /// Selects an item as a click would; nothing happens when there is no such item.
    void autoShow(int index) { select(_items.value(index)); }

private:
    Ref<DisplayObject> makeItem(const QString& text, const QVariant& data) const;
    Ref<DisplayObject> itemUnder(const MouseEvent& event) const;
    void follow(MouseEvent& event);
    void select(const Ref<DisplayObject>& item);
};

}  // namespace melvix::panelkit_old
