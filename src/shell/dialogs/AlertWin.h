#pragma once

#include "shell/controls/ITeachApplication.h"
#include "shell/dialogs/MessageWindow.h"

namespace melvix::shell {

/// The desktop's message box, whose kind decides which answers it offers.
class AlertWin : public MessageWindow {
public:
    AlertWin() : MessageWindow(260, 180) {}

    void setType(int type) override;
    /// A label that comes before the layout is not applied.
    void okButton(const QString& label, Action callback) override;
    void cancelFun(const QString& label, Action callback) override;
    void add2stage(Container* parent) override;

protected:
    void created() override;

private:
    void styleButtons();

    int _type = box::QUESTION;
};

}  // namespace melvix::shell
