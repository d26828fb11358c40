#pragma once

#include "panelkit_old/VxText.h"
#include "player/controls/VxFullBtn.h"
#include "player/controls/VxPauseBtn.h"
#include "player/controls/VxProgressBar.h"
#include "player/controls/VxSoundController.h"

namespace melvix::player {

/// The strip below the board. It shows how far the lesson has come; the player listens to its parts.
class ControlBar : public Sprite {
public:
    /// The handle has been let go, at `handleShare`.
    static constexpr EventType<Event> SEEK{"seek"};

    explicit ControlBar(double width);

    /// "hh:mm:ss", with more digits for the hours when they need them.
    static QString timeText(double seconds);

    void showLength(double seconds) { _totalTime->setText(timeText(seconds)); }
    /// `share` is from 0 to 1.
    void showProgress(double seconds, double share);
    double handleShare() const;
    /// Ends a drag without a seek.
    void endDrag();

    const Ref<VxPauseBtn> pauseButton = emplaceChild<VxPauseBtn>();
    const Ref<VxProgressBar> progress = emplaceChild<VxProgressBar>();
    const Ref<VxSoundController> volume = emplaceChild<VxSoundController>();
    const Ref<VxFullBtn> fullButton = emplaceChild<VxFullBtn>();

private:
    Ref<panelkit_old::VxText> addTime(QPointF position);
    void beginDrag();
    void drop();

    Ref<panelkit_old::VxText> _totalTime;
    Ref<panelkit_old::VxText> _currentTime;
    bool _dragging = false;
};

}  // namespace melvix::player
