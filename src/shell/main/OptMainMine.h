#pragma once

#include "panelkit/VxBitmap.h"
#include "panelkit/VxRadioBtn.h"
#include "panelkit/VxText.h"
#include "shell/main/TabView.h"

namespace melvix::shell {

/// The Mine tab: the user's name, the switch for signing in automatically, and signing out.
class OptMainMine : public TabView {
public:
    OptMainMine();

    void autoLoginFun();
    void existsFun();

protected:
    void created() override;

private:
    void built();

    double _flyX = 0;
    double _flyY = 0;
    Ref<panelkit::VxText> _accountTF;
    Ref<panelkit::VxText> _vipTF;
    Ref<panelkit::VxRadioBtn> _autoLoginBtn;
    Ref<panelkit::VxText> _existsText;
    Ref<panelkit::VxBitmap> _existsBtn;
};

}  // namespace melvix::shell
