#pragma once

#include "panelkit_old/VxButton.h"

namespace melvix::classroom {

/// Gives the label of a button, if the layout has that button, an outline and a place.
inline void outlineLabel(const Ref<panelkit_old::VxButton>& button, Rgb outline, QPointF place) {
    if (!button) return;
    button->setLableBorder(int32_t(outline));
    button->setLableCoor(place);
}

/// The black label of a light button.
inline void styleLightButton(const Ref<panelkit_old::VxButton>& button) {
    constexpr double fontSize = 15;
    if (!button) return;
    button->setChangeColors(0, 0);
    button->setLabelFontSize(fontSize);
    outlineLabel(button, 0xFFFFFF, {1, 8});
}

}  // namespace melvix::classroom
