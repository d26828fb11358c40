/*
 * A button drawn wholly in its constructor, with the size of its cell in the bar; it handles no
 * clicks itself.
 */
#pragma once

#include "platform/display/Sprite.h"
#include "player/controls/Look.h"

namespace melvix::player {

/// Four corners that point outwards.
class VxFullBtn : public Sprite {
public:
    VxFullBtn() {
        constexpr QPointF middle{look::BUTTON_WIDTH / 2, look::BAR_HEIGHT / 2};
        constexpr double reach = 8.5, arm = 5;
        setButtonMode(true);
        // The filled ground makes the whole cell clickable, not just the thin lines.
        graphics().beginFill(look::BAR).drawRect(0, 0, look::BUTTON_WIDTH, look::BAR_HEIGHT).endFill();
        graphics().lineStyle(look::STROKE, look::ICON);
        // The signs in `side` pick the corner and turn both arms inwards: (-1, -1) puts the corner
        // at (12.5, 10), with arms to (17.5, 10) and (12.5, 15).
        for (const QPointF side : {QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1)}) {
            const QPointF corner = middle + reach * side;
            graphics().moveTo(corner - QPointF(arm * side.x(), 0)).lineTo(corner);
            graphics().lineTo(corner - QPointF(0, arm * side.y()));
        }
    }
};

}  // namespace melvix::player
