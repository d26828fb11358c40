#pragma once

#include "panelkit_old/VxImageBox.h"
#include "panelkit_old/VxText.h"
#include "shell/controls/LayoutScreen.h"
#include "shell/records/OnlineData.h"

namespace melvix::shell::stuff {

/// The card of one live class. It sends SELECT when the class is chosen, after asking for its password if it has one.
class OnlineBox : public LayoutScreen {
public:
    OnlineBox();

    const Ref<OnlineData>& data() const { return _data; }
    void setData(Ref<OnlineData> record);
    bool showPassword() const { return _passwordBg && _passwordBg->visible(); }
    /// Either way the field shows its prompt again.
    void setShowPassword(bool show);
    QString password() const;

    void okClick();
    void cancelClick() { setShowPassword(false); }
    void removeMe() { removeFromParent(); }
    void dispose() { setData(nullptr); }

protected:
    void created() override;

private:
    void built();
    void showData();
    void click(MouseEvent& event);
    void startTyping();

    Ref<OnlineData> _data;
    bool _prompting = true;
    Ref<panelkit_old::VxImageBox> _classLogo;
    Ref<Sprite> _passwordLogo;
    Ref<Sprite> _passtimeLogo;
    Ref<Sprite> _passwordBg;
    Ref<panelkit_old::VxText> _passwordT;
    Ref<panelkit_old::VxText> _classnameT;
    Ref<panelkit_old::VxText> _teachernameT;
    Ref<panelkit_old::VxText> _totaltimeT;
    Ref<panelkit_old::VxText> _passtimeT;
    Ref<panelkit_old::VxText> _numblepeopleT;
    Ref<panelkit_old::VxText> _classkeyT;
};

}  // namespace melvix::shell::stuff
