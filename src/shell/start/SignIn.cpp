/*
 * Signs the user in from the form, by itself or at the press of a button. An automatic sign-in
 * needs a passed version check and a built form, which may come in either order; both events
 * therefore try it, and the later one succeeds. From attempt on, both ways are the same: the
 * answer ends in accept, which fills UserData and sends COMPLETE, or in refuse, which shows the
 * reason and sends NEEDS_USER.
 */
#include "shell/start/SignIn.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Numbers.h"
#include "platform/io/Host.h"
#include "shell/facade/Melvix.h"
#include "shell/records/UserData.h"

namespace melvix::shell {
namespace {

constexpr int MASK_SECONDS = 20;

}  // namespace

SignIn::SignIn(Melvix& application) : _application(application), _version(application) {
    // At start-up the form's buttons do nothing until the version file has come.
    _version.on(Event::OPEN, this, &SignIn::wireButtons);
    _version.on(Event::CHANGE, this, &SignIn::versionChecked);
}

void SignIn::start() {
    AccountStore::read(this, [this](const AccountStore::Credentials& stored) {
        _automatic = AccountStore::autoLogin() && !stored.account.isEmpty() && !stored.password.isEmpty();
        // The form has to exist before the check runs, because the check's events use `_form`
        // without testing it.
        showForm(stored);
        _version.run();
    });
}

void SignIn::showAgain() {
    // Keeps a form that is still loading from signing in by itself when it is built.
    _automatic = false;
    // A user given at launch never came through the form: the account kept on this device may be someone else's.
    if (!_form) {
        showForm({});
        return wireButtons();
    }
    AccountStore::read(this, [this](const AccountStore::Credentials& stored) {
        showForm(stored);
        wireButtons();
    });
}

void SignIn::showForm(const AccountStore::Credentials& stored) {
    // Accept only takes the form off the display, so the same one is shown again after signing
    // out. Its listeners are gone by then, which is why showAgain wires the buttons anew.
    if (!_form) {
        _form = make<NewLoginWin>();
        _form->on(Event::COMPLETE, this, &SignIn::signInAutomatically);
        _form->setPosition(panelkit_core::halved(MelvixOnline::stageWidth - _form->width()),
                           panelkit_core::halved(MelvixOnline::stageHeight - _form->height()));
    }
    _form->setAccount(stored.account);
    _form->setPassword(stored.password);
    _application.addChild(_form);
}

void SignIn::wireButtons() {
    _form->on(NewLoginWin::LOGIN, this, &SignIn::attempt);
    _form->on(NewLoginWin::REGIST, this, &SignIn::openRegistration);
}

void SignIn::versionChecked() {
    // A check that could not fetch its file leaves the state at NotRun, and so hands over to the
    // user as well.
    _automatic&& _version.state() == VersionCheck::State::Passed ? signInAutomatically() : dispatch(NEEDS_USER);
}

void SignIn::signInAutomatically() {
    // The exchange stands last so that `_automatic` is used up only when the other two conditions
    // hold. A call that comes too early leaves it set for the next one.
    if (_version.state() != VersionCheck::State::Passed || !_form->isBuilt() || !std::exchange(_automatic, false))
        return;
    // A request that does not get through is never answered: only the mask's time-out ends it.
    callAfter(MASK_SECONDS * 1000, this, [this] { dispatch(NEEDS_USER); });
    attempt();
}

void SignIn::attempt() {
    // Copied now because the fields may change while the request runs; accept has to remember the
    // credentials that were sent.
    const AccountStore::Credentials typed{_form->account(), _form->password()};
    // With a newer version found, no login is sent: each attempt brings the update question back.
    if (_version.state() == VersionCheck::State::NewerFound) return _version.offerUpdate();
    if (typed.account.isEmpty()) return refuse("请输入账号");
    if (typed.password.isEmpty()) return refuse("请输入密码");

    _application.stage()->setFocus(nullptr);
    _application.maskMsg("正在验证身份信息 ...", MASK_SECONDS);
    net::TavoSDK::user().login(
        typed.account, typed.password,
        {this, [this, typed](const net::Answer<net::UserLoginBack>& answer) { answered(answer, typed); }});
}

void SignIn::answered(const net::Answer<net::UserLoginBack>& answer, const AccountStore::Credentials& sent) {
    _application.maskMsg(std::nullopt);
    if (!answer.record) return refuse("登录失败");
    if (!answer.record->recognised) return refuse("服务器的回复无法识别");
    // Tested before `sid`, so a disabled account is refused whatever session the reply carries.
    if (answer.record->disabled()) return refuse("该账户已被禁用，请联系管理员");
    answer.record->sid > 0 ? accept(*answer.record, sent) : refuse(refusalOf(answer.record->ret));
}

void SignIn::accept(const net::UserLoginBack& reply, const AccountStore::Credentials& sent) {
    UserData& user = UserData::me();
    user.uid = reply.uid;
    user.uname = reply.nickname();
    user.group.clear();
    // A reply without groups puts the user into the single group 0.
    for (const QJsonValue group : reply.group.value_or(QJsonArray{0})) user.group.append(toInt32(jsonNumber(group)));

    _form->dispose();
    _form->off(this);
    _application.closeMsg();
    AccountStore::remember(sent);
    // Sent last, since the listener moves on at once to the main screen or the class.
    dispatch(Event::COMPLETE);
}

QString SignIn::refusalOf(const QString& words) {
    const QString shown = words.simplified();
    // The length is counted after runs of white space have shrunk to single spaces: 200 characters
    // are shown, 201 give the plain words.
    return shown.isEmpty() || shown.size() > MAX_REFUSAL_LENGTH ? "登录失败" : shown;
}

void SignIn::refuse(const QString& reason) {
    _application.msg(reason);
    dispatch(NEEDS_USER);
}

void SignIn::openRegistration() {
    openInBrowser(_application.registrationPage);
}

}  // namespace melvix::shell
