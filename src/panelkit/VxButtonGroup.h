#pragma once

#include "panelkit/VxButton.h"
#include "panelkit/VxFlyBox.h"
#include "panelkit_core/widgets/ButtonGroup.h"

namespace melvix::panelkit {

/// Buttons keep their clicks to themselves, so the group hears a click on its way down: its CHANGE comes before a
/// plain member's callback.
class VxButtonGroup : public panelkit_core::ButtonGroup<VxFlyBox, VxButton> {
public:
    explicit VxButtonGroup(uint32_t maxWidth = 0) : ButtonGroup(maxWidth) {
        on(MouseEvent::CLICK, this, &VxButtonGroup::noteClick, {.capture = true});
    }

    /// It leaves the box, but still counts among the items.
    void removeItem(const Ref<VxButton>& item) { removeChild(item); }

    bool hasDefaultSelected = true;  ///< only stored
};

}  // namespace melvix::panelkit
