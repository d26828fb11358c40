/*
 * Shows a passing message that rises from the bottom of the stage, rests and fades out. msg fits
 * the box to the text and calls rise, which places, adds and animates it; turn repeats the rise
 * when the scale has changed.
 */
#include "shell/dialogs/MsgShower.h"

#include "platform/display/Animated.h"
#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {
namespace {

constexpr int FONT_SIZE = 28;
constexpr QSizeF PADDING(40, 50);
constexpr double BOTTOM_GAP = 100;
constexpr double RISE_SECONDS = 0.2;
constexpr double STAY_SECONDS = 2;
constexpr double FADE_SECONDS = 0.4;

}  // namespace

using panelkit_core::halved;

MsgShower::MsgShower(Stage* stage)
    : _stg(refOf(stage)), _bg(emplaceChild<Shape>()), _msgT(emplaceChild<panelkit::VxText>()) {
    setMouseEnabled(false);
    setMouseChildren(false);
    _msgT->setFontSize(FONT_SIZE);
    _msgT->setAlign(panelkit::VxText::CENTER);
    _msgT->setMultiline(true);
    _msgT->setMaxWidth(_masWith);
    _msgT->setWidth(_masWith);
}

void MsgShower::msg(const QString& text) {
    _msgT->setText(text);
    _msgT->autoGrow();
    const QSizeF box = QSizeF(_msgT->width(), _msgT->height()) + PADDING;
    _bg->graphics().clear().beginFill(0x333333, 0.6).drawRoundRect(0, 0, box.width(), box.height(), 20).endFill();
    // Half of 40 and half of 52 put the text at (20, 26), one unit below the middle.
    _msgT->setPosition(halved(PADDING.width()), halved(PADDING.height() + 2));
    if (const auto stage = _stg.lock()) rise(*stage);
}

void MsgShower::rise(Stage& stage) {
    // Must precede the placing, since the width and height used below depend on the scale.
    resize();
    setAlpha(0.5);
    setPosition(halved(MelvixOnline::stageWidth - width()), MelvixOnline::stageHeight);
    stage.addChild(refOf(this));

    const double restingY = MelvixOnline::stageHeight - height() - BOTTOM_GAP;
    Tween::start(this, RISE_SECONDS).to(animated::y, restingY).to(animated::alpha, 1).eased(ease::backOut);
    // The fade starts 2.2 seconds after the call and ends at 2.6, when the box leaves its parent.
    Tween::add(this, FADE_SECONDS).delay(RISE_SECONDS + STAY_SECONDS).to(animated::alpha, 0).onComplete(this, [this] {
        removeFromParent();
    });
}

void MsgShower::turn() {
    const double before = scaleX();
    resize();
    // Rising again also restarts the message's time on screen.
    if (stage() && scaleX() != before) rise(*stage());
}

void MsgShower::resize() {
    MelvixOnline::me().keepProportions(*this);
}

}  // namespace melvix::shell
