#pragma once

#include "panelkit_old/VxText.h"
#include "platform/core/Timer.h"

namespace melvix::shell {

/// Dims the whole stage and takes every touch while the user must wait. It sends CLOSE when its time has run out.
///
/// Its text stands on a dark card below the middle of the stage, where the splash keeps its title clear.
class WaitMask : public Sprite {
public:
    static constexpr double TEXT_SIZE = 30;
    /// Where the card's middle lies, as a part of the stage's height.
    static constexpr double CARD_MIDDLE = 0.7;

    WaitMask(int width, int height);

    /// A time-out counts from the first one given since the mask was last hidden; 0 or less starts none.
    void show(Container& stage, const QString& text, int timeoutSeconds);
    void hide();

private:
    void drawCard();
    void timeOut();

    QSize _size;
    Ref<Sprite> _card;
    Ref<panelkit_old::VxText> _text;
    Timer _timer{1000};
};

}  // namespace melvix::shell
