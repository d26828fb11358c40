#pragma once

#include "panelkit/VxText.h"
#include "shell/controls/LayoutScreen.h"

namespace melvix::shell {

/// Asks for the pupil's account and password. It sends COMPLETE when it is built.
class NewLoginWin : public LayoutScreen {
public:
    static constexpr EventType<Event> LOGIN{"login"};
    static constexpr EventType<Event> REGIST{"regist"};

    explicit NewLoginWin(QString account = {}, QString password = {});

    /// What the fields hold; empty until the form is built.
    QString account() const { return _accountT ? _accountT->text() : QString(); }
    QString password() const { return _passwordT ? _passwordT->text() : QString(); }
    void setAccount(const QString& account);
    void setPassword(const QString& password);
    bool isBuilt() const { return _built; }

    void onLogin() { dispatch(LOGIN); }
    void onRegist() { dispatch(REGIST); }
    void dispose() { removeFromParent(); }

protected:
    void created() override;

private:
    void built();
    void prepare(const Ref<panelkit::VxText>& field, const QString& text);

    QString _account;
    QString _password;
    bool _built = false;
    Ref<panelkit::VxText> _accountT;
    Ref<panelkit::VxText> _passwordT;
};

}  // namespace melvix::shell
