/*
 * Hosts one lesson player at a time inside a fixed black area. `play` closes the player before,
 * fills the static settings, makes a new player and lets `placePlayer` scale it and put it on the
 * display; `close` undoes this. The player's full-view event flips `_stretched`, which carries
 * over to the next lesson. The close button and the back key both end in `onClickClose`.
 */
#include "player/OPTPlayer.h"

#include "platform/core/Log.h"
#include "player/MelvixPlayer.h"
#include "shell/controls/CloseBtn.h"
#include "shell/facade/MelvixOnline.h"
#include "shell/keys/RegisteKeyboard.h"
#include "shell/records/UserData.h"

namespace melvix::player {
namespace {

using shell::MelvixOnline;
using shell::RegisteKeyboard;

constexpr QSizeF CONTENT{922, 602};
constexpr double CLOSE_BUTTON_SCALE = 1.5;

// The cast drops the fraction before the halving, so positions are whole: a room of 922 and a size
// of 804.17 leave 117.83, then 117, then 58.
int centred(double room, double size) {
    return int(room - size) / 2;
}

}  // namespace

OPTPlayer::OPTPlayer() {
    _content->graphics().beginFill(0).drawRect(0, 0, CONTENT.width(), CONTENT.height());
    if (MelvixOnline::me().multitouch) {
        _closeButton = emplaceChild<shell::CloseBtn>();
        _closeButton->setScale(CLOSE_BUTTON_SCALE, CLOSE_BUTTON_SCALE);
        _closeButton->setX(CONTENT.width() - _closeButton->width());
        _closeButton->on(TouchEvent::TOUCH_TAP, this, &OPTPlayer::onClickClose);
    }
    on(Event::ADDED_TO_STAGE, this, &OPTPlayer::takeBackKey);
    on(Event::REMOVED_FROM_STAGE, this, &OPTPlayer::releaseBackKey);
}

void OPTPlayer::play(const QVariantMap& param) {
    close();
    const auto text = [&](const char* key) { return param.value(key, "undefined").toString(); };
    const MelvixOnline& application = MelvixOnline::me();
    MelvixPlayer::settings = {.webRoot = application.webRoot(),
                              .mediaHost = application.lessonHost,
                              .mediaHostSubstitute = application.lessonHostReplacement};
    _player =
        make<MelvixPlayer>(QString::number(shell::UserData::me().uid), text("classid"), text("uid"), text("conf"));
    _player->on(MelvixPlayer::FULL, this, &OPTPlayer::switchScaling);
    // Without multitouch the button is null, and the notice then spares nothing.
    _player->getMask()->spare(_closeButton);
    placePlayer();
}

void OPTPlayer::close() {
    // The member is emptied first, so a nested call returns at once and a throw below cannot leave
    // a half-closed player in it.
    const auto player = std::exchange(_player, nullptr);
    if (!player) return;
    try {
        player->removeFromParent();
        player->dispose();
    } catch (const std::exception& error) {
        debugLog("OPTPlayer", error.what());
    }
}

void OPTPlayer::onClickClose() {
    MelvixOnline::me().enterHome();
    removeMe();
}

void OPTPlayer::removeMe() {
    close();
    removeFromParent();
}

void OPTPlayer::takeBackKey() {
    RegisteKeyboard::registe(RegisteKeyboard::BACK, {this, &OPTPlayer::onClickClose});
}

void OPTPlayer::releaseBackKey() {
    RegisteKeyboard::unregiste(RegisteKeyboard::BACK, {this, &OPTPlayer::onClickClose});
}

void OPTPlayer::switchScaling() {
    _stretched = !_stretched;
    placePlayer();
}

// Needs a current player. Unstretched, the smaller of 922/891 and 602/667, about 0.9026, serves
// both axes: the height is filled and bars remain at the sides.
void OPTPlayer::placePlayer() {
    double sx = CONTENT.width() / MelvixPlayer::realWidth, sy = CONTENT.height() / MelvixPlayer::realHeight;
    if (!_stretched) sx = sy = std::min(sx, sy);
    _player->setScale(sx, sy);
    _player->setPosition(centred(CONTENT.width(), MelvixPlayer::realWidth * sx),
                         centred(CONTENT.height(), MelvixPlayer::realHeight * sy));
    if (!_player->parent()) _content->addChild(_player);
}

}  // namespace melvix::player
