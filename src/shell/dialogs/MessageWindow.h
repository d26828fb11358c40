#pragma once

#include "panelkit_core/widgets/FramedButton.h"
#include "panelkit_core/widgets/TextWidget.h"
#include "shell/controls/LayoutScreen.h"

namespace melvix::shell {

/// A window with a title, a message and two answers: what the facade's message box is, on a phone or a desktop.
/// An answer removes the window and then runs its callback.
class MessageWindow : public LayoutScreen {
public:
    virtual void setMsg(const QString& text);
    void setTitle(const QString& text);
    /// One of the kinds in `box`.
    virtual void setType(int /*type*/) {}
    virtual void okButton(const QString& /*label*/, Action callback) { _okfun = std::move(callback); }
    virtual void cancelFun(const QString& /*label*/, Action callback) { _cancelfun = std::move(callback); }

    /// Centres the window on the stage and puts it on top of `parent`.
    virtual void add2stage(Container* parent) = 0;
    /// Runs no callback.
    virtual void removeMe() { removeFromParent(); }

    const Action& getOkFun() const { return _okfun; }
    const Action& getCancelFun() const { return _cancelfun; }
    /// What a press on Cancel does.
    Action getSuperCancelFun() {
        return guard([this] { answer(_cancelfun); });
    }

protected:
    MessageWindow(double width, double height);

    /// Shows the texts given so far, and wires the answer buttons.
    void built();
    void showMessage(const QString& text);
    /// Sizes the window to its message; runs whenever the message changes once the layout is built.
    virtual void fitMessage() {}

    Ref<panelkit_core::TextWidget> _msgT;
    Ref<panelkit_core::FramedButton> _okBtn;
    Ref<panelkit_core::FramedButton> _cancelBtn;
    Ref<panelkit_core::FramedButton> _closeBtn;

private:
    /// By value, because the callback may well put another in its place.
    void answer(Action callback);

    Ref<panelkit_core::TextWidget> _titleT;
    std::optional<QString> _title;
    QString _msg;
    Action _okfun;
    Action _cancelfun;
};

}  // namespace melvix::shell
