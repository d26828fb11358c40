#pragma once

#include "panelkit_old/VxButton.h"
#include "panelkit_old/VxImageBox.h"
#include "panelkit_old/VxMirrorBox.h"
#include "panelkit_old/VxText.h"
#include "platform/core/Timer.h"
#include "shell/controls/LayoutScreen.h"
#include "shell/records/OnlineData.h"

namespace melvix::classroom {

/// The raised hand at the right edge: it shows where the pupil's wish to speak stands, slides out under the pointer,
/// and turns a press into the event that fits. It also names whoever is speaking.
class OnlinePlayerUI : public shell::LayoutScreen {
public:
    enum State { MAY_ASK = 0, WAITING = 1, TALKING = 2 };

    static constexpr EventType<Event> REQUEST{"request"};
    static constexpr EventType<Event> NO_REQUEST{"norequest"};
    static constexpr EventType<Event> NO_PUBLISH{"nopublish"};
    static constexpr QSizeF SIZE{180, 64};

    explicit OnlinePlayerUI(Ref<shell::OnlineData> classData);

    double width() const override { return SIZE.width(); }
    double height() const override { return SIZE.height(); }

    /// Sets `asking`, and shows it.
    void changeBtn(int state);
    /// Shows a notice in HTML; an empty one takes it away.
    void msg(const QString& text);
    void showMsgUI(bool flag) { _notice->setVisible(flag); }
    /// Hears every message about the floor, and has nothing to do for any of them: all it shows is in `asking` and
    /// the notice.
    void showUI() {}
    /// Moves the notice to the left, out of the way of something in the corner.
    void shiftNotice(double distance) { _notice->setX(_notice->x() - distance); }

    // A second panel, with a labelled talk button and the class's card. No screen has a layout for it.
    void loadPanel(const QString& url);
    /// Slides that panel away, and back.
    void hiddenUI();
    void revealUI();
    void taqClick();

    void removeMe() { removeFromParent(); }
    void dispose();

    int asking = MAY_ASK;
    Ref<panelkit_old::VxButton> upBtn;
    Ref<panelkit_old::VxButton> downBtn;
    Ref<panelkit_old::VxButton> taqBtn;
    Ref<panelkit_old::VxMirrorBox> msgCount;

private:
    void pressed(Event& event);
    void slide(Action step);
    void slideStatus(double speed);
    void slidePanel(double speed);
    void panelBuilt();
    void toggleCard();

    Ref<shell::OnlineData> _classData;
    Ref<panelkit_old::VxText> _notice;
    Ref<panelkit_old::VxImageBox> _status;
    const Ref<Sprite> _panel = make<Sprite>();
    Ref<Sprite> _card;
    Timer _timer;
};

}  // namespace melvix::classroom
