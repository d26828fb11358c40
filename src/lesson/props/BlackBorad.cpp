#include "lesson/props/BlackBorad.h"

#include "lesson/props/Art.h"
#include "platform/display/Shape.h"

namespace melvix::lesson {

BlackBorad::BlackBorad() {
    constexpr Rgb FRAME = 0xC79A62, SLATE = 0x24403A;
    constexpr QRectF BOARD(0, 0, 460, 300);
    // In a child, because a recorder clears the board's own drawing.
    Graphics& g = emplaceChild<Shape>()->graphics();
    art::roundBox(g, FRAME, BOARD, art::CORNER);
    art::roundBox(g, SLATE, BOARD.adjusted(6, 6, -6, -6), art::CORNER - 5);
    // A piece of chalk on the lower edge.
    art::roundBox(g, art::WHITE, {BOARD.right() - 64, BOARD.bottom() - 11, 28, 5}, 2, 0.9);
}

}  // namespace melvix::lesson
