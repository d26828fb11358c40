#pragma once

#include "shell/facade/ScreenMakers.h"

namespace melvix::player {

class MelvixPlayer;

/// The screen of recorded lessons: a black area that holds the current player, and the ways back to the main screen.
/// One serves all the lessons of a run.
class OPTPlayer : public shell::LessonHost {
public:
    OPTPlayer();

    /// Closes the lesson before.
    void play(const QVariantMap& param) override;
    /// Disposes the player. It always completes.
    void close();
    void onClickClose();
    /// Closes, and leaves the display.
    void removeMe();
    /// Only leaves the display.
    void dispose() { removeFromParent(); }

    /// Whatever it draws, and however it is scaled.
    double width() const override { return 920; }
    double height() const override { return 600; }

private:
    void takeBackKey();
    void releaseBackKey();
    void switchScaling();
    void placePlayer();

    const Ref<Sprite> _content = emplaceChild<Sprite>();
    Ref<Sprite> _closeButton;
    Ref<MelvixPlayer> _player;
    bool _stretched = false;
};

}  // namespace melvix::player
