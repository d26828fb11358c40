/*
 * Draws a button with two frames, bars on the first and a triangle on the second, over a
 * background that belongs to the button itself and so stays under both.
 */
#pragma once

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "player/controls/Look.h"

namespace melvix::player {

/// Each face shows what a click will do.
class VxPauseBtn : public MovieClip {
public:
    // These number the frames from 1, so the constructor must add the bars before the triangle.
    static constexpr int PLAYING = 1;
    static constexpr int PAUSED = 2;

    VxPauseBtn() {
        setButtonMode(true);
        graphics().beginFill(look::BAR).drawRect(0, 0, look::BUTTON_WIDTH, look::BAR_HEIGHT);

        const auto bars = make<Shape>();
        bars->graphics().beginFill(look::ICON).drawRoundRect(16, 9, 5, 19, 3).drawRoundRect(26, 9, 5, 19, 3);
        addFrame(bars);

        const auto triangle = make<Shape>();
        triangle->graphics().lineStyle(look::STROKE, look::ICON).beginFill(look::ICON);
        triangle->graphics().moveTo(17, 10).lineTo(32, 18.5).lineTo(17, 27).endFill();
        addFrame(triangle);
    }
};

}  // namespace melvix::player
