/*
 * Draws the panel with its title and two buttons, and connects each button to at most one
 * callback. Callbacks belong after the first arrival on stage, because that arrival hides both
 * buttons, even one that was already wired.
 */
#include "lesson/props/ChineseFontBox.h"

#include "lesson/props/Art.h"

namespace melvix::lesson {
namespace {

/// An animator at (-10, 25) has its grid in the middle, between the title and the buttons.
constexpr double WIDTH = 440;
// With a grid side of 300, the grid spans x 70 to 370 and y 55 to 355, clear of the buttons at
// 368.
constexpr double HEIGHT = 420;

Ref<Sprite> makeButton(const QString& label, double x) {
    constexpr QRectF FACE(0, 0, 140, 40);
    const auto button = make<Sprite>();
    button->setPosition(x, 368);
    button->setButtonMode(true);
    art::roundBox(button->graphics(), art::ACCENT, FACE, art::CORNER);
    art::makeLabel(*button->emplaceChild<TextField>(), FACE.adjusted(0, 5, 0, 0),
                   {.size = 20, .color = art::WHITE, .align = TextAlign::Center}, label);
    return button;
}

}  // namespace

ChineseFontBox::ChineseFontBox() : Zhubi(makeButton("逐笔", 70)), Lianbi(makeButton("连笔", 230)) {
    art::card(graphics(), {WIDTH, HEIGHT});
    art::makeLabel(*emplaceChild<TextField>(), {0, 12, WIDTH, 34},
                   {.size = 22, .color = art::MUTED, .align = TextAlign::Center}, "笔顺演示");
    addChild(Zhubi);
    addChild(Lianbi);
    on(Event::ADDED_TO_STAGE, this, &ChineseFontBox::hideButtons);
}

void ChineseFontBox::hideButtons() {
    // Only the first arrival hides them; coming back to the stage leaves wired buttons visible.
    off(Event::ADDED_TO_STAGE, this);
    Zhubi->setVisible(false);
    Lianbi->setVisible(false);
}

void ChineseFontBox::setZhubiFunction(Action callback) {
    wire(*Zhubi, std::move(callback));
}

void ChineseFontBox::setLianbiFunction(Action callback) {
    wire(*Lianbi, std::move(callback));
}

void ChineseFontBox::wire(Sprite& button, Action callback) {
    button.setVisible(true);
    // The earlier listener goes first, so a click runs only the newest callback. An empty callback
    // leaves the button visible but without effect.
    button.off(this);
    if (callback) button.on(MouseEvent::CLICK, this, std::move(callback));
}

void ChineseFontBox::dispose() {
    Zhubi->off(this);
    Lianbi->off(this);
}

}  // namespace melvix::lesson
