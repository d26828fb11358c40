#pragma once

#include "panelkit_old/VxText.h"
#include "platform/core/Timer.h"

namespace melvix::shell {

/// Dims the whole stage and takes every touch while the user must wait. It sends CLOSE when its time has run out.
class WaitMask : public Sprite {
public:
    WaitMask(int width, int height);

    /// A time-out counts from the first one given since the mask was last hidden; 0 or less starts none.
    void show(Container& stage, const QString& text, int timeoutSeconds);
    void hide();

private:
    void timeOut();

    QSize _size;
    Ref<panelkit_old::VxText> _text;
    Timer _timer{1000};
};

}  // namespace melvix::shell
