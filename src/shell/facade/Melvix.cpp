/*
 * Puts the phone's screens on the stage and carries the notices, the turning of the device and the
 * Back key. The main screen, the player and the category panel are made on first use and kept,
 * while the two landscape lists are made anew each time. Going home or to the login turns the
 * device upright and clears the scene before the next screen is added. The category panel's search
 * reaches the catalogue through a weak reference.
 */
#include "shell/facade/Melvix.h"

#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/display/Animated.h"
#include "shell/dialogs/MsgShower.h"
#include "shell/keys/RegisteKeyboard.h"
#include "shell/main/OptMain.h"
#include "shell/older/OPTClasslist.h"
#include "shell/older/OPTLessonOnline.h"
#include "shell/older/OPTTyper.h"
#include "shell/records/UserData.h"

namespace melvix::shell {
namespace {

constexpr int SECOND_PRESS_MS = 2600;

}  // namespace

Melvix::Melvix(Stage& stage, Ref<Container> content, ScreenMakers makers)
    : MelvixOnline(stage, std::move(content), std::move(makers)), _toast(make<MsgShower>(&stage)) {}

Melvix::~Melvix() {
    // Cleared only while it still points here, so a facade created later keeps its place.
    if (Control::APP == this) Control::APP = nullptr;
}

void Melvix::created() {
    MelvixOnline::created();
    Control::APP = this;
    RegisteKeyboard::registe(RegisteKeyboard::BACK, {this, &Melvix::exitOnSecondPress});
}

void Melvix::setAspectRatio(const QString& ratio) {
    // The base comes first, since isLandscape() below must answer for the new ratio; the toast
    // then checks its shape on the turned stage.
    MelvixOnline::setAspectRatio(ratio);
    stage()->setAspectRatio(isLandscape() ? AspectRatio::Landscape : AspectRatio::Portrait);
    _toast->turn();
}

void Melvix::enterLogin() {
    setAspectRatio(PORTRAIT);
    clearScene();
    // `_main` is emptied before unsetup() runs, and the next enterPlayerList() makes a new main
    // screen.
    if (const auto main = std::exchange(_main, nullptr)) main->unsetup();
    MelvixOnline::enterLogin();
}

void Melvix::enterHome(int) {
    setAspectRatio(PORTRAIT);
    clearScene();
    enterDesktop();
}

void Melvix::enterDesktop() {
    // Only a main screen that already exists is refreshed; a new one is made in enterPlayerList().
    if (_main) _main->update();
    enterPlayerList();
}

void Melvix::enterPlayerList() {
    if (!_main) fillStage(*(_main = make<OptMain>()));
    addChild(_main);
}

void Melvix::enterPlayer(const QVariantMap& param) {
    // Checked on each call, before the maker is used, so a build without a player fails with a
    // clear message.
    if (!makers().lessonHost) throw Error("[Melvix] no lesson player was handed in");
    if (!_player) fillStage(*(_player = makers().lessonHost()));
    _player->play(param);
    addChild(_player);
}

void Melvix::enterList() {
    const auto list = make<ui::OPTLessonOnline>();
    fillStage(*list);
    addChild(list);
    list->buildUI();
}

void Melvix::enterClassList() {
    const auto catalogue = make<playui::OPTClasslist>();
    // Held weakly: once the catalogue is gone, a search from the panel does nothing.
    _catalogue = catalogue;
    fillStage(*addChild(catalogue));
}

void Melvix::enterTyper() {
    if (!_typer) {
        _typer = make<playui::OPTTyper>();
        const double scale = stageHeight / _typer->height();
        // One scale for both directions, taken from the height, so the panel keeps its
        // proportions, unlike the screens that fillStage() stretches.
        _typer->setScale(scale, scale);
        _typer->on(playui::OPTTyper::SEARCH, this, &Melvix::searchCatalogue);
    }
    // Starts one panel width to the right and slides to 0, each time it is entered.
    addChild(_typer)->setX(_typer->width());
    Tween::start(_typer.get(), playui::OPTTyper::SLIDE_SECONDS).to(animated::x, 0);
}

void Melvix::searchCatalogue() {
    if (const auto catalogue = _catalogue.lock()) {
        catalogue->startSearch(1, _typer->schoolID(), _typer->schooltypeID(), _typer->gradeID(), _typer->subjectID());
    }
}

void Melvix::fillStage(DisplayObject& screen) {
    // Stretches each direction by itself: a screen of 375 by 500 on a stage of 750 by 1250 gets
    // the scales 2 and 2.5. The callers do this once, when the screen is new.
    screen.setScale(stageWidth / screen.width(), stageHeight / screen.height());
}

void Melvix::openFile(const PhotoCallback& callback) {
    uploadPhoto(this, onlineServer + "?uid=" + QString::number(UserData::me().uid), callback);
}

void Melvix::exit(int errorCode) {
    msg("是否确认退出应用?", box::QUESTION, [this, errorCode] { stage()->exit(errorCode); });
}

void Melvix::exitOnSecondPress(int, int interval) {
    // `interval` is in milliseconds: a press 2000 after the last one exits, and one after 3000
    // only shows the hint again.
    interval < SECOND_PRESS_MS ? stage()->exit(0) : showMsg("再按一次将退出应用");
}

void Melvix::showMsg(const QString& text) {
    debugLog("Melvix", "toast: " + text);
    _toast->msg(text);
}

void Melvix::maskMsg(const std::optional<QString>& text, int autoClose) {
    MelvixOnline::maskMsg(text, autoClose);
    // Neither hiding the mask nor an empty text raises a toast.
    if (text && !text->isEmpty()) showMsg(*text);
}

}  // namespace melvix::shell
