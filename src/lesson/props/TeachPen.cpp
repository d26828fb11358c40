/*
 * Builds a pencil from flat shapes with its tip on the origin, so the pen's position is where it
 * writes.
 */
#include "lesson/props/TeachPen.h"

#include "lesson/props/Art.h"
#include "platform/display/Shape.h"

namespace melvix::lesson {

TeachPen::TeachPen() {
    constexpr Rgb WOOD = 0xF6D9B0, SHADE = 0x1663BD;
    setMouseEnabled(false);
    // Drawn lying along the x axis, and then raised.
    const auto pencil = emplaceChild<Shape>();
    // The turn is about the origin, so the tip stays at (0, 0) while the far end rises.
    pencil->setRotation(-50);
    Graphics& g = pencil->graphics();
    art::polygon(g.lineStyle(2.5, art::WHITE), art::WHITE, {{1, 0}, {14, -6}, {56, -6}, {56, 6}, {14, 6}});
    art::polygon(g.noLine(), WOOD, {{0, 0}, {14, -6}, {14, 6}});
    art::polygon(g, art::INK, {{0, 0}, {6, -2.6}, {6, 2.6}});
    art::roundBox(g, art::ACCENT, {14, -6, 32, 12}, 0);
    art::roundBox(g, SHADE, {14, 2, 32, 4}, 0);
    art::roundBox(g, art::INK, {48, -6, 8, 12}, 2);
}

}  // namespace melvix::lesson
