/*
 * Loads the desktop message box's layout, then wires and styles its buttons. The kind is kept in a
 * field, so it can be set before the buttons exist.
 */
#include "shell/dialogs/AlertWin.h"

#include "panelkit_old/VxButton.h"
#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {
namespace {

constexpr double ALONE_X = 96;
constexpr double OK_X = 45;
constexpr double CANCEL_X = 147;

}  // namespace

void AlertWin::created() {
    loadOlderLayout("AlertWin", [this] {
        built();
        // Applies a kind that was given before the layout was built, or else the default.
        setType(_type);
        styleButtons();
        // Closing this way runs neither answer's callback.
        if (_closeBtn) _closeBtn->on(MouseEvent::CLICK, this, &AlertWin::removeMe);
    });
}

void AlertWin::styleButtons() {
    for (const auto& widget : {_okBtn, _cancelBtn}) {
        const auto button = as<panelkit_old::VxButton>(widget);
        if (!button) continue;
        button->setChangeColors(0, 0);
        button->setLableBorder(0xFFFFFF);
        button->setLableCoor({1, 8});
    }
}

void AlertWin::setType(int type) {
    _type = type;
    // Without both buttons, or with an unknown kind, the value is stored but nothing on screen
    // changes.
    if (!_okBtn || !_cancelBtn || type < box::NOTICE || type > box::NO_BUTTONS) return;

    const bool both = type == box::QUESTION;
    _okBtn->setVisible(both || type == box::NOTICE);
    _cancelBtn->setVisible(both || type == box::CANCEL_ONLY);
    // A lone button goes to 96, midway between 45 and 147, where the two stand for a question. For
    // NO_BUTTONS both are hidden, so their place does not matter.
    _okBtn->setX(both ? OK_X : ALONE_X);
    _cancelBtn->setX(both ? CANCEL_X : ALONE_X);
}

void AlertWin::okButton(const QString& label, Action callback) {
    MessageWindow::okButton(label, std::move(callback));
    if (_okBtn) _okBtn->setLable(label);
}

void AlertWin::cancelFun(const QString& label, Action callback) {
    MessageWindow::cancelFun(label, std::move(callback));
    if (_cancelBtn) _cancelBtn->setLable(label);
}

void AlertWin::add2stage(Container* parent) {
    if (!parent) return;
    setPosition(panelkit_core::halved(MelvixOnline::stageWidth - _realWidth),
                panelkit_core::halved(MelvixOnline::stageHeight - _realHeight));
    parent->addChild(refOf(this));
}

}  // namespace melvix::shell
