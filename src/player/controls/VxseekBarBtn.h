#pragma once

#include "platform/display/Sprite.h"
#include "player/controls/Look.h"

namespace melvix::player {

/// The handle of the progress bar: a knob around its origin, within an area that a finger can hit.
class VxseekBarBtn : public Sprite {
public:
    VxseekBarBtn() {
        setButtonMode(true);
        graphics().beginFill(0, 0).drawRect(-20, -30, 40, 55);
        graphics().beginFill(look::ICON).drawCircle(0, 0, 8);
        graphics().beginFill(look::ACCENT).drawCircle(0, 0, 3.5);
    }
};

}  // namespace melvix::player
