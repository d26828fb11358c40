/*
 * Loads the sign-in form from its layout and passes the login and registration buttons on as
 * events. An account and a password may be given before the layout has come: they wait in
 * `_account` and `_password` until built puts them into the fields.
 */
#include "shell/start/NewLoginWin.h"

namespace melvix::shell {
namespace {

constexpr int FONT_SIZE = 34;

void fill(const Ref<panelkit::VxText>& field, const QString& text) {
    if (!field) return;
    field->setTextColor(0x333333);
    field->setText(text);
}

}  // namespace

NewLoginWin::NewLoginWin(QString account, QString password)
    : LayoutScreen(750, 620), _account(std::move(account)), _password(std::move(password)) {
    bindField("accountT", _accountT);
    bindField("passwordT", _passwordT);
    bindHandler("onLogin", &NewLoginWin::onLogin);
    bindHandler("onRegist", &NewLoginWin::onRegist);
}

void NewLoginWin::created() {
    loadLayout("newloginwin", [this] { built(); });
}

void NewLoginWin::built() {
    // Has to be true before COMPLETE goes out: SignIn answers that event by testing isBuilt, and
    // would otherwise pass over the automatic sign-in.
    _built = true;
    if (_passwordT) _passwordT->setIsPassword(true);
    prepare(_accountT, _account);
    prepare(_passwordT, _password);
    dispatch(Event::COMPLETE);
}

void NewLoginWin::prepare(const Ref<panelkit::VxText>& field, const QString& text) {
    if (!field) return;
    field->setFontSize(FONT_SIZE);
    if (!text.isEmpty()) fill(field, text);
    // A tap empties the field, whatever it holds. The listener captures a plain pointer, so that
    // the field does not own a reference to itself.
    field->on(TouchEvent::TOUCH_TAP, this, [tapped = field.get()] { fill(refOf(tapped), {}); });
    field->on(KeyEvent::KEY_DOWN, this, [this](KeyEvent& event) {
        if (event.keyCode == key::ENTER) onLogin();
    });
}

void NewLoginWin::setAccount(const QString& account) {
    // Before the form is built there is no field to fill, and only the stored copy is changed.
    fill(_accountT, _account = account);
}

void NewLoginWin::setPassword(const QString& password) {
    fill(_passwordT, _password = password);
}

}  // namespace melvix::shell
