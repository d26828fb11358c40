#pragma once

#include "panelkit_core/widgets/MirrorLoop.h"
#include "panelkit_old/VxComponent.h"

namespace melvix::panelkit_old {

class VxMirrorLoop : public panelkit_core::MirrorLoop, public VxComponent {
public:
    explicit VxMirrorLoop(Pictures resource = {}, uint32_t cutSize = 0, uint32_t workmode = XLOOP)
        : MirrorLoop(std::move(resource), cutSize, workmode) {}
};

}  // namespace melvix::panelkit_old
