/*
 * Fills the Mine tab from the current user's data and the stored settings once its layout has
 * loaded, and skips parts that the layout lacks. From then on the switch writes its state to
 * AccountStore, and a click on _existsBtn leads to the login through MelvixOnline.
 */
#include "shell/main/OptMainMine.h"

#include "shell/facade/MelvixOnline.h"
#include "shell/records/AccountStore.h"
#include "shell/records/UserData.h"

namespace melvix::shell {

OptMainMine::OptMainMine() : TabView(750, 237) {
    bindField("accountTF", _accountTF);
    bindField("vipTF", _vipTF);
    bindField("autoLoginBtn", _autoLoginBtn);
    bindField("existsText", _existsText);
    bindField("existsBtn", _existsBtn);
    bindHandler("autoLoginFun", &OptMainMine::autoLoginFun);
    bindFly(_flyX, _flyY);
}

void OptMainMine::created() {
    loadLayout("optmainmine", [this] { built(); });
}

void OptMainMine::built() {
    if (_accountTF) _accountTF->setText(UserData::me().uname);
    if (_autoLoginBtn) _autoLoginBtn->setSelected(AccountStore::autoLogin());
    if (_existsText) _existsText->show();
    if (!_existsBtn) return;
    _existsBtn->setButtonMode(true);
    _existsBtn->on(MouseEvent::CLICK, this, [this] {
        // A click that arrives while the view is being dragged must not take the pupil to the
        // login.
        if (!_moveing) existsFun();
    });
}

void OptMainMine::autoLoginFun() {
    // Also after a drag: the switch has flipped by now, and must not show what is not so.
    if (_autoLoginBtn) AccountStore::setAutoLogin(_autoLoginBtn->selected());
}

void OptMainMine::existsFun() {
    MelvixOnline::me().enterLogin();
}

}  // namespace melvix::shell
