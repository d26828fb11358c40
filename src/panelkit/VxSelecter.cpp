/*
 * Assembles the drop-down from this kit's own widgets, namely a loop strip, black text, a button,
 * a mirrored box and a list, and hands the pictures to the base.
 */
#include "panelkit/VxSelecter.h"

#include "panelkit/VxButton.h"
#include "panelkit/VxList.h"
#include "panelkit/VxMirrorBox.h"
#include "panelkit/VxMirrorLoop.h"

namespace melvix::panelkit {

VxSelecter::VxSelecter(Pictures btnRes, Pictures bgRes, Pictures contBg)
    : DropDown({make<VxMirrorLoop>(), make<VxText>(QString(), panelkit_core::BLACK), make<VxButton>(),
                make<VxMirrorBox>(), make<VxList>()},
               std::move(btnRes), std::move(bgRes), std::move(contBg)) {}

}  // namespace melvix::panelkit
