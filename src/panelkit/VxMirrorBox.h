/*
 * Joins the core kit's mirrored box to this kit's component base, and clones it as the same type
 * rather than the base's.
 */
#pragma once

#include "panelkit/VxComponent.h"
#include "panelkit_core/widgets/MirrorBox.h"

namespace melvix::panelkit {

class VxMirrorBox : public panelkit_core::MirrorBox, public VxComponent {
public:
    explicit VxMirrorBox(Pictures pieces = {}, int width = 0, int height = 0)
        : MirrorBox(std::move(pieces), width, height) {}

    Ref<Widget> clone() override { return copiedInto(make<VxMirrorBox>()); }
};

}  // namespace melvix::panelkit
