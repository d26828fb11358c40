#pragma once

#include "panelkit_core/widgets/DropDown.h"
#include "panelkit_old/VxComponent.h"

namespace melvix::panelkit_old {

/// The list's selection follows the pointer, so closing the panel chooses the last item that was passed over.
class VxSelecter : public panelkit_core::DropDown, public VxComponent {
public:
    /// Never sent: changes come through `callBack` and the list's SELECT.
    static constexpr EventType<Event> CHANGE{"changeComplete"};

    /// The button's frames, the bar's pieces and the panel's.
    explicit VxSelecter(Pictures btnRes = {}, Pictures bgRes = {}, Pictures contBg = {});

    /// Selects an item and shows it, without calling `callBack`.
    void autoShow(int index);
};

}  // namespace melvix::panelkit_old
