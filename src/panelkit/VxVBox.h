#pragma once

#include "panelkit/VxComponent.h"
#include "panelkit_core/widgets/StackBox.h"

namespace melvix::panelkit {

class VxVBox : public panelkit_core::VerticalBox, public VxComponent {};

}  // namespace melvix::panelkit
