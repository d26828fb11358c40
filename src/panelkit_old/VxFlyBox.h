#pragma once

#include "panelkit_core/widgets/FlowBox.h"
#include "panelkit_old/VxComponent.h"

namespace melvix::panelkit_old {

/// Its logical size stays 0 by 0 unless it is given one; `trueWidth` and `trueHeight` measure the rows.
class VxFlyBox : public panelkit_core::FlowBox, public VxComponent {
public:
    explicit VxFlyBox(uint32_t maxWidth = 0, uint32_t mode = LEFT) : FlowBox(maxWidth, mode) {}
};

}  // namespace melvix::panelkit_old
