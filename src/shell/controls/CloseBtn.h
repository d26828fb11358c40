#pragma once

#include "platform/display/Sprite.h"

namespace melvix::shell {

/// A cross on a disc that shows on any ground, with its origin at the top left. It sends plain clicks and taps.
class CloseBtn : public Sprite {
public:
    static constexpr double SIZE = 48;

    CloseBtn() {
        constexpr double middle = SIZE / 2, radius = 16, arm = 6;
        setButtonMode(true);
        graphics().beginFill(0, 0).drawRect(0, 0, SIZE, SIZE);
        graphics().beginFill(0x777777, 0.85).drawCircle(middle, middle, radius).endFill();
        graphics().lineStyle(2.5, 0xFFFFFF);
        for (const double side : {-arm, arm})
            graphics().moveTo(middle - side, middle - arm).lineTo(middle + side, middle + arm);
    }
};

}  // namespace melvix::shell
