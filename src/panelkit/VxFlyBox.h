#pragma once

#include "panelkit/VxComponent.h"
#include "panelkit_core/widgets/FlowBox.h"

namespace melvix::panelkit {

/// It is always `maxWidth` wide, and as high as what it draws.
class VxFlyBox : public panelkit_core::FlowBox, public VxComponent {
public:
    explicit VxFlyBox(uint32_t maxWidth = 0, uint32_t mode = LEFT) : FlowBox(maxWidth, mode) {}

    double width() const override { return maxWidth(); }
    double height() const override { return trueHeight(); }
};

}  // namespace melvix::panelkit
