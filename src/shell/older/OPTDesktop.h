#pragma once

#include "shell/controls/LayoutScreen.h"

namespace melvix::shell::playui {

/// The landscape launcher: one entry to the live classes, one to the recorded lessons, and a close button.
class OPTDesktop : public LayoutScreen {
public:
    OPTDesktop();

    void onClickClose();
    void removeMe() { removeFromParent(); }
    void dispose() { removeMe(); }

protected:
    void created() override;

private:
    void wire(const Ref<Sprite>& entry, Action enter);

    Ref<Sprite> _btn_class;
    Ref<Sprite> _btn_online;
    Ref<Sprite> _btn_close;
};

}  // namespace melvix::shell::playui
