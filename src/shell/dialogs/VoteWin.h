#pragma once

#include "panelkit/VxWindow.h"
#include "platform/core/Timer.h"
#include "shell/dialogs/MessageWindow.h"

namespace melvix::shell {

/// The phone's message box, which always shows both buttons with the faces of its layout. One that is never given a
/// message is a class's vote window: it counts down 30 seconds, and then closes without an answer.
///
/// The box grows with its message, keeping its buttons below the text, until it fills the stage; only a message
/// longer than that scrolls.
class VoteWin : public MessageWindow {
public:
    static constexpr int VOTE_SECONDS = 30;

    VoteWin();

    void setMsg(const QString& text) override;
    /// The part of its parent that it centres on and grows within, in the parent's units; by default the stage, as
    /// the facade's box needs. A parent that scales itself over the stage gives its own size.
    void setArea(QSizeF area) { _area = area; }
    void add2stage(Container* parent) override;
    void removeMe() override;
    /// Leaves the countdown running.
    void dispose() { removeFromParent(); }

    double width() const override { return _realWidth * scaleX(); }
    double height() const override { return _realHeight * scaleY(); }

protected:
    void created() override;
    void fitMessage() override;

private:
    /// What the layout gives, before any message has grown the box.
    struct Design {
        double height = 0;
        double messageHeight = 0;
        double buttonsY = 0;
        double backgroundHeight = 0;
    };

    void addCloseButton();
    /// The part of the parent to centre on, in the parent's units.
    QSizeF area() const;
    void centre();
    void coverStage();
    void showCountdown();

    Ref<panelkit::VxWindow> _bg;
    Design _design;
    Timer _timer;
    std::optional<QSizeF> _area;
    bool _isVote = true;
};

}  // namespace melvix::shell
