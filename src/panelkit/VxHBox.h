#pragma once

#include "panelkit/VxComponent.h"
#include "panelkit_core/widgets/StackBox.h"

namespace melvix::panelkit {

class VxHBox : public panelkit_core::HorizontalBox, public VxComponent {
public:
    /// While it is off, only a new padding and a child put between others bring a layout.
    bool autoFly = true;

protected:
    void childrenChanged() override {
        if (autoFly) invalidate();
    }
};

}  // namespace melvix::panelkit
