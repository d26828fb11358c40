/*
 * Paints the eraser once, at construction, by drawing a temporary shape into the bitmap.
 */
#include "lesson/props/BanCa.h"

#include "lesson/props/Art.h"
#include "platform/display/Shape.h"

namespace melvix::lesson {

BanCa::BanCa() : BitmapData(SIDE, SIDE) {
    const auto eraser = make<Shape>();
    Graphics& g = eraser->graphics();
    art::roundBox(g, art::ACCENT, rect(), 6);
    art::roundBox(g, art::WHITE, {2, 19, SIDE - 4, 11}, 4);
    // Squares the upper corners of the box before it, leaving only its lower ones round.
    art::roundBox(g, art::WHITE, {2, 19, SIDE - 4, 5}, 0);
    art::roundBox(g, art::WHITE, {9, 8, SIDE - 18, 3}, 1.5, 0.7);
    draw(*eraser);
}

}  // namespace melvix::lesson
