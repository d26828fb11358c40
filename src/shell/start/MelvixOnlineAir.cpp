/*
 * Leads the start from the splash to the main screen or a class, each step set off by the one
 * before. Reaching the stage shows the splash; the end of its fade, or a picture that fails to
 * load, builds the facade, which fetches the configuration. With that applied, a user given at
 * launch goes straight to enter, and anyone else goes through SignIn, whose COMPLETE leads there
 * too. The application exists only from buildFacade on, so code that can run earlier has to test
 * for it.
 */
#include "shell/start/MelvixOnlineAir.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/display/Animated.h"
#include "platform/io/Fetch.h"
#include "shell/records/UserData.h"
#include "shell/start/LaunchJoin.h"
#include "shell/start/LogoWin.h"
#include "shell/start/SignIn.h"

namespace melvix::shell {
namespace {

constexpr double SPLASH_SECONDS = 3;
constexpr Rgb GROUND = 0xF1F1F1;

}  // namespace

MelvixOnlineAir::MelvixOnlineAir(Launch launch) : _launch(std::move(launch)), _content(emplaceChild<Sprite>()) {
    _content->graphics().beginFill(0, 0).drawRect(0, 0, stageWidth, stageHeight).endFill();
    on(Event::ADDED_TO_STAGE, this, [this] {
        // Taken off at once, so that being added to a stage a second time does not start
        // everything again.
        off(Event::ADDED_TO_STAGE, this);
        setUpStage();
        showSplash();
    });
}

MelvixOnlineAir::~MelvixOnlineAir() {
    // Empty until buildFacade has run, so a root destroyed during the splash leaves the handler
    // alone.
    if (_formerErrorHandler) setUncaughtErrorHandler(*_formerErrorHandler);
}

void MelvixOnlineAir::setUpStage() {
    stage()->setColor(GROUND);
    stage()->setKeepAwake(true);
    stage()->setFocus(nullptr);
    stage()->on(Stage::ORIENTATION_CHANGE, this, &MelvixOnlineAir::applyAspectRatio);
    stage()->on(Event::ACTIVATE, this, &MelvixOnlineAir::applyAspectRatio);
    applyAspectRatio();
}

void MelvixOnlineAir::applyAspectRatio() {
    // During the splash there is no application to ask, so the stage is held in portrait.
    const bool landscape = _application && _application->isLandscape();
    if (stage()) stage()->setAspectRatio(landscape ? AspectRatio::Landscape : AspectRatio::Portrait);
}

void MelvixOnlineAir::showSplash() {
    _splash = make<LogoWin>();
    _splash->setAlpha(0);
    _splash->on(ErrorEvent::IO_ERROR, this, &MelvixOnlineAir::buildFacade);
    _splash->on(Event::COMPLETE, this, [this] {
        _splash->setWidth(stageWidth);
        _splash->setHeight(stageHeight);
        addChild(_splash);
        // The facade is built when the fade ends, but the splash stays up behind that work until
        // removeSplash.
        Tween::start(_splash.get(), SPLASH_SECONDS).to(animated::alpha, 1).onComplete(this, [this] { buildFacade(); });
    });
}

void MelvixOnlineAir::removeSplash() {
    // The member is emptied before the splash is taken down, so further calls do nothing. Several
    // paths rely on this: NEEDS_USER may be sent more than once, and enter and report call it as
    // well.
    if (const auto splash = std::exchange(_splash, nullptr)) splash->unsetup();
}

void MelvixOnlineAir::buildFacade() {
    // SignIn::showForm centres the form by these two values, so they have to be set before any
    // sign-in starts.
    MelvixOnline::stageWidth = stageWidth;
    MelvixOnline::stageHeight = stageHeight;
    _application = make<Melvix>(*stage(), _content, _launch.makers);
    _application->multitouch = true;
    _application->setAspectRatio(MelvixOnline::PORTRAIT);

    // SignIn keeps a plain reference to the application. The header declares `_application` before
    // `_signIn`, so on destruction this class lets go of SignIn first.
    _signIn = make<SignIn>(*_application);
    _signIn->on(SignIn::NEEDS_USER, this, &MelvixOnlineAir::removeSplash);
    _signIn->on(Event::COMPLETE, this, &MelvixOnlineAir::enter);
    _application->on(MelvixOnline::ENTER_LOGIN, _signIn.get(), &SignIn::showAgain);

    Fetch::start(this, _launch.configUrl, [this](const Result<QByteArray>& file) { configure(file); },
                 {.maxBytes = limits::MAX_SMALL_FILE_BYTES});
    _formerErrorHandler = setUncaughtErrorHandler(guard([this](const UncaughtError& error) { report(error); }));
}

void MelvixOnlineAir::configure(const Result<QByteArray>& file) {
    if (!file) {
        removeSplash();
        return _application->msg("配置文件丢失！");
    }
    const auto config = Xml::parse(*file);
    // Reported as a failure of reading the file: nothing was thrown.
    if (!config) {
        debugLog("MelvixOnlineAir", config.error());
        // Comes back through the handler set in buildFacade to report, which removes the splash
        // and shows this text.
        return reportUncaught({UncaughtError::Kind::ErrorEvent, "配置文件 config.vx 的格式不对"});
    }

    // Has to precede the sign-in: the version check fetches `versionAddress`, and the login goes
    // through the SDK whose web root is set here.
    applySettings(*config);
    // A uid above 0, such as "42", skips SignIn altogether, and with it the version check.
    if (toInt32(_launch.parameters.value("uid")) <= 0) return _signIn->start();
    takeLaunchUser();
    enter();
}

void MelvixOnlineAir::applySettings(const Xml& config) {
    // An empty web root keeps the one that the application already has; the settings below are
    // overwritten even by empty text.
    if (const QString root = config.child("webRoot").text(); !root.isEmpty()) _application->setWebRoot(root);
    net::TavoSDK::setWebRoot(_application->webRoot());
    _application->onlineServer = config.child("onlineCenter").text();
    _application->onlineMedia = config.child("onlineMedia").text();
    _application->onlinePlay = config.child("onlinePlay").text();
    _application->versionAddress = config.child("versionAddress").text();
    _application->lessonHost = config.child("lessonHost").text();
    _application->lessonHostReplacement = config.child("lessonHostReplacement").text();
}

void MelvixOnlineAir::takeLaunchUser() {
    const auto& parameters = _launch.parameters;
    UserData& user = UserData::me();
    user.uid = toInt32(parameters["uid"]);
    user.uname = parameters["uname"];
    user.group.clear();
    if (!parameters.contains("group")) return;
    // "1|2" gives the groups 1 and 2.
    for (const QString& group : parameters["group"].split('|')) user.group.append(toInt32(group));
}

void MelvixOnlineAir::enter() {
    removeSplash();
    if (_launch.parameters.value("class_id").isEmpty()) return _application->enterDesktop();
    // Kept in a member because the join goes on after this call; a local reference would end it
    // here.
    _join = make<LaunchJoin>(_launch.parameters);
}

/// What was thrown is worded for the log, and so is not shown; an error event is worded for the pupil. The closing
/// words follow the cause on its line, so that no line begins with their comma.
void MelvixOnlineAir::report(const UncaughtError& error) {
    using Kind = UncaughtError::Kind;
    debugLog("MelvixOnlineAir", "uncaught: " + error.text);
    const QString cause = error.kind == Kind::OtherValue  ? "未定义的错误【0】：" + error.text
                          : error.kind == Kind::Exception ? QString("程序内部出错")
                                                          : error.text.trimmed();
    removeSplash();
    _application->msg("错误产生于：" + Clock::dateTime().toString("yyyy-MM-dd HH:mm:ss") + "\r\n" + cause +
                      ",请联系管理员");
}

}  // namespace melvix::shell
