#pragma once

#include "panelkit_core/widgets/StackBox.h"
#include "panelkit_old/VxComponent.h"

namespace melvix::panelkit_old {

class VxVBox : public panelkit_core::VerticalBox, public VxComponent {};

}  // namespace melvix::panelkit_old
