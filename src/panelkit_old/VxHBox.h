#pragma once

#include "panelkit_core/widgets/StackBox.h"
#include "panelkit_old/VxComponent.h"

namespace melvix::panelkit_old {

class VxHBox : public panelkit_core::HorizontalBox, public VxComponent {};

}  // namespace melvix::panelkit_old
