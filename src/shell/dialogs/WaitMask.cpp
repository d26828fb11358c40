/*
 * Covers the stage with a dimmed sheet and a card of text while something is awaited. show() sizes
 * the text, draws the card around it and, for a positive time, starts a timer of one-second ticks.
 * hide() ends both the timer and the display, and timeOut() goes through it before it sends CLOSE.
 */
#include "shell/dialogs/WaitMask.h"

#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {
namespace {

constexpr QSizeF PADDING(40, 24);
constexpr double CORNER = 12;
constexpr Rgb CARD_COLOR = 0x222222;
constexpr double CARD_ALPHA = 0.85;

}  // namespace

using panelkit_core::halved;

WaitMask::WaitMask(int width, int height)
    : _size(width, height),
      _card(emplaceChild<Sprite>()),
      _text(_card->emplaceChild<panelkit_old::VxText>("", 0xFFFFFF, panelkit_core::NO_COLOR, panelkit_core::NO_COLOR,
                                                      TEXT_SIZE)) {
    graphics().beginFill(0, 0.5).drawRect(0, 0, width, height).endFill();
    // Room for the padding inside the card and as much again outside it: a width of 750 allows
    // text of 590 and a card of 670, with 40 free on either side.
    _text->setMaxWidth(width - 4 * PADDING.width());
    _text->setAlign(panelkit_old::VxText::CENTER);
    _text->setPosition(PADDING.width(), PADDING.height());
    _timer.on(Timer::TIMER_COMPLETE, this, &WaitMask::timeOut);
}

void WaitMask::show(Container& stage, const QString& text, int timeoutSeconds) {
    _text->setText(text);
    _text->autoGrow();
    drawCard();
    stage.addChild(refOf(this));
    // A mask shown without a time-out leaves a count that is already running as it is.
    if (timeoutSeconds <= 0) return;
    _timer.setRepeatCount(timeoutSeconds);
    _timer.start();
}

/// Scaled as a message box is, so that it keeps its proportions on the device as it is turned now.
void WaitMask::drawCard() {
    const QSizeF card(_text->width() + 2 * PADDING.width(), _text->height() + 2 * PADDING.height());
    _card->graphics()
        .clear()
        .beginFill(CARD_COLOR, CARD_ALPHA)
        .drawRoundRect(0, 0, card.width(), card.height(), CORNER)
        .endFill();
    MelvixOnline::me().keepProportions(*_card);
    // Doubling the middle before halving puts the card's centre, not its top, at that height: on a
    // stage 1000 high a card of 100 starts at 650 and is centred on 700.
    _card->setPosition(halved(_size.width() - card.width() * _card->scaleX()),
                       halved(2 * CARD_MIDDLE * _size.height() - card.height() * _card->scaleY()));
}

void WaitMask::hide() {
    _timer.reset();
    removeFromParent();
}

void WaitMask::timeOut() {
    // Hidden first, so that a listener of CLOSE can show the mask again without having it taken
    // away afterwards.
    hide();
    dispatch(Event::CLOSE);
}

}  // namespace melvix::shell
