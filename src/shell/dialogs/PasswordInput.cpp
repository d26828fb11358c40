/*
 * Draws the dimmed sheet and the white box of the password prompt, with two text fields at the
 * same place in the box: a faint hint and, above it, the masked input. Each change copies the
 * input into `password` and shows the hint only while that is empty. Being added to the stage
 * starts a fresh entry. Enter or a click beside the box takes the prompt away, but only Enter
 * sends PASSWORD.
 */
#include "shell/dialogs/PasswordInput.h"

#include "panelkit_core/Widget.h"
#include "platform/display/Stage.h"

namespace melvix::shell {
namespace {

constexpr double BOX_MARGINS = 100;
constexpr double BOX_HEIGHT = 65;
constexpr double KEYBOARD_ROOM = 200;
constexpr QSizeF FIELD(500, 50);

}  // namespace

using panelkit_core::halved;

PasswordInput::PasswordInput(int w, int h) : _tfbg(emplaceChild<Sprite>()) {
    graphics().beginFill(0, 0.5).drawRect(0, 0, w, h).endFill();
    _tfbg->graphics().beginFill(0xFFFFFF).drawRoundRect(0, 0, w - BOX_MARGINS, BOX_HEIGHT, 10).endFill();
    // With h = 1250 the top lies at half of 1250 - 65 - 200 = 985, so the box sits above the
    // middle.
    _tfbg->setPosition(halved(BOX_MARGINS), halved(h - BOX_HEIGHT - KEYBOARD_ROOM));

    _ttf = addField();
    _ttf->setText("请输入密码");
    _ttf->setAlpha(0.1);
    _ttf->setMouseEnabled(false);
    _tf = addField();
    _tf->setType(TextField::Type::Input);
    _tf->setDisplayAsPassword(true);

    _tf->on(Event::CHANGE, this, [this] {
        password = _tf->text();
        _ttf->setVisible(password.isEmpty());
    });
    _tf->on(KeyEvent::KEY_DOWN, this, &PasswordInput::confirmOnEnter);
    on(Event::ADDED_TO_STAGE, this, &PasswordInput::open);
    on(MouseEvent::CLICK, this, &PasswordInput::click);
}

Ref<TextField> PasswordInput::addField() {
    auto field = emplaceChild<TextField>();
    field->setDefaultTextFormat({.size = 36, .color = 0x666666});
    field->setWidth(FIELD.width());
    field->setHeight(FIELD.height());
    field->setPosition(_tfbg->position() + QPointF(10, halved(BOX_HEIGHT - FIELD.height())));
    return field;
}

void PasswordInput::open() {
    password.clear();
    _tf->setText({});
    _ttf->setVisible(true);
    stage()->setFocus(_tf);
}

void PasswordInput::confirmOnEnter(KeyEvent& event) {
    if (event.keyCode != key::ENTER) return;
    // `password` outlives the removal, since open() clears it only at the next showing, and
    // listeners of PASSWORD can still read it.
    removeFromParent();
    dispatch(PASSWORD);
}

void PasswordInput::click(MouseEvent& event) {
    if (!_tfbg->hitTestPoint(event.stagePosition())) return removeFromParent();
    if (stage()) stage()->setFocus(_tf);
}

}  // namespace melvix::shell
