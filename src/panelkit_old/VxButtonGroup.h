#pragma once

#include "panelkit_core/widgets/ButtonGroup.h"
#include "panelkit_old/VxButton.h"
#include "panelkit_old/VxFlyBox.h"

namespace melvix::panelkit_old {

/// Its CHANGE follows the member's own callback.
class VxButtonGroup : public panelkit_core::ButtonGroup<VxFlyBox, VxButton> {
public:
    explicit VxButtonGroup(uint32_t maxWidth = 0) : ButtonGroup(maxWidth) {
        on(MouseEvent::CLICK, this, &VxButtonGroup::noteClick);
    }

    void removeItem(const Ref<VxButton>& item) {
        removeChild(item);
        _items.removeOne(item);
    }
};

}  // namespace melvix::panelkit_old
