#pragma once

#include "shell/facade/CloudRequest.h"
#include "shell/main/OPTTyper.h"
#include "shell/main/TabView.h"

namespace melvix::shell {

/// The Category tab: chips in one group for each parent. A tap selects a chip with its ancestors and, a moment later,
/// sends SELECT; a tap on the selected chip clears the choice.
class OptMainType : public TabView {
public:
    void loadType();
    void unsetup() override;

    int32_t type = 0;  ///< the chosen category; 0 for none

protected:
    void created() override { loadType(); }

private:
    void showChips(const QByteArray& reply);
    void onClick(Event& event);
    void selectWithAncestors(Ref<OPTTyper> chip);

    CloudRequest _request{this, CloudRequest::Waiting::Unseen};
    QHash<int32_t, Ref<OPTTyper>> _chips;
    std::vector<Ref<OPTTyper>> _selected;
    Object _pendingSelect;
};

}  // namespace melvix::shell
