#include "panelkit_old/VxSelecter.h"

#include "panelkit_old/VxButton.h"
#include "panelkit_old/VxList.h"
#include "panelkit_old/VxMirrorBox.h"
#include "panelkit_old/VxMirrorLoop.h"
#include "panelkit_old/VxText.h"

namespace melvix::panelkit_old {

VxSelecter::VxSelecter(Pictures btnRes, Pictures bgRes, Pictures contBg)
    : DropDown({make<VxMirrorLoop>(), make<VxText>(QString(), panelkit_core::BLACK), make<VxButton>(),
                make<VxMirrorBox>(), make<VxList>()},
               std::move(btnRes), std::move(bgRes), std::move(contBg)) {
    addChild(_parts.lable);
}

void VxSelecter::autoShow(int index) {
    as<VxList>(_parts.list)->autoShow(index);
    showChoice();
}

}  // namespace melvix::panelkit_old
