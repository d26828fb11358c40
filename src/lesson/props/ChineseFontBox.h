#pragma once

#include "platform/display/Sprite.h"

namespace melvix::lesson {

/// The panel that frames a `FontDrawer`. Its two buttons are hidden when it first comes onto the stage, and each shows
/// when it is given a callback.
class ChineseFontBox : public Sprite {
public:
    ChineseFontBox();

    void setZhubiFunction(Action callback);
    void setLianbiFunction(Action callback);
    /// The buttons no longer call back.
    void dispose();

    const Ref<Sprite> Zhubi;   ///< stroke by stroke
    const Ref<Sprite> Lianbi;  ///< the whole character

private:
    void hideButtons();
    void wire(Sprite& button, Action callback);
};

}  // namespace melvix::lesson
