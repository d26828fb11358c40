/*
 * Draws a faint disc round the origin and a white-edged arrow with its tip there, and ignores the
 * mouse.
 */
#include "lesson/props/TeachGun.h"

#include "lesson/props/Art.h"

namespace melvix::lesson {

TeachGun::TeachGun(Rgb color) {
    setMouseEnabled(false);
    Graphics& g = graphics();
    g.beginFill(color, 0.22).drawCircle(0, 0, 14).endFill();
    art::polygon(g.lineStyle(2, art::WHITE), color, {{0, 0}, {30, 11}, {17, 17}, {11, 30}});
    art::makeLabel(*addChild(showname), {24, 20, 140, 26}, {.size = 16, .color = color});
}

}  // namespace melvix::lesson
