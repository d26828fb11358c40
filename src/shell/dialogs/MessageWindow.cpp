/*
 * Holds the texts and callbacks of a message window, and carries them into the widgets once the
 * layout is built.
 */
#include "shell/dialogs/MessageWindow.h"

namespace melvix::shell {

MessageWindow::MessageWindow(double width, double height) : LayoutScreen(width, height) {
    bindField("okBtn", _okBtn);
    bindField("cancelBtn", _cancelBtn);
    bindField("closeBtn", _closeBtn);
    bindField("titleT", _titleT);
    bindField("msgT", _msgT);
}

void MessageWindow::built() {
    showMessage(_msg);
    // If no title was given, the layout's own text stays.
    if (_title) setTitle(*_title);
    // Reads the callback at the time of the click, so one set later still counts.
    if (_okBtn) _okBtn->on(MouseEvent::CLICK, this, [this] { answer(_okfun); });
    if (_cancelBtn) _cancelBtn->on(MouseEvent::CLICK, this, getSuperCancelFun());
}

void MessageWindow::setMsg(const QString& text) {
    showMessage(text);
}

void MessageWindow::showMessage(const QString& text) {
    _msg = text;
    if (!_msgT) return;
    _msgT->setText(text);
    _msgT->textField()->setScrollV(1);
    fitMessage();
}

void MessageWindow::setTitle(const QString& text) {
    _title = text;
    if (_titleT) _titleT->setText(text);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a reference would die when the callback replaces its member.
void MessageWindow::answer(Action callback) {
    // Removal comes first, so that the callback can show this same window again and have it stay.
    removeMe();
    if (callback) callback();
}

}  // namespace melvix::shell
