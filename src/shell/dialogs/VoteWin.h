#pragma once

#include "platform/core/Timer.h"
#include "shell/dialogs/MessageWindow.h"

namespace melvix::shell {

/// The phone's message box, which always shows both buttons with the faces of its layout. One that is never given a
/// message is a class's vote window: it counts down 30 seconds, and then closes without an answer.
class VoteWin : public MessageWindow {
public:
    VoteWin();

    void setMsg(const QString& text) override;
    void add2stage(Container* parent) override;
    void removeMe() override;
    /// Leaves the countdown running.
    void dispose() { removeFromParent(); }

    double width() const override { return _realWidth * scaleX(); }
    double height() const override { return _realHeight * scaleY(); }

protected:
    void created() override;

private:
    void addCloseButton();
    void coverStage();
    void showCountdown();

    Timer _timer;
    bool _isVote = true;
};

}  // namespace melvix::shell
