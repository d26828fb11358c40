#pragma once

#include "panelkit/VxComponent.h"
#include "panelkit_core/widgets/DropDown.h"

namespace melvix::panelkit {

class VxSelecter : public panelkit_core::DropDown, public VxComponent {
public:
    /// The button's frames, the bar's pieces and the panel's.
    explicit VxSelecter(Pictures btnRes = {}, Pictures bgRes = {}, Pictures contBg = {});
};

}  // namespace melvix::panelkit
