/*
 * Paints a 720 by 600 board as two nested round boxes; the inner one lies 8 units in, which leaves
 * the rim.
 */
#include "lesson/props/WhiteBoard.h"

#include "lesson/props/Art.h"

namespace melvix::lesson {

WhiteBoard::WhiteBoard() {
    constexpr QRectF BOARD(0, 0, 720, 600);
    art::roundBox(graphics(), art::EDGE, BOARD, art::CORNER);
    art::roundBox(graphics(), art::WHITE, BOARD.adjusted(8, 8, -8, -8), art::CORNER - 6);
    // The clip that holds the sheets.
    art::roundBox(graphics(), art::ACCENT, {BOARD.center().x() - 48, 2, 96, 12}, 6);
}

}  // namespace melvix::lesson
