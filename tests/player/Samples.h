#pragma once

#include "author/BoardWork.h"
#include "lesson/file/MouseAction.h"
#include "support/Pictures.h"

namespace melvix::test {

inline constexpr Rgb RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF, YELLOW = 0xFFFF00;

/// A thick line over the middle of the board's width.
inline void drawBar(author::BoardWork& board, int atMs, int y, Rgb color) {
    board.waitUntil(atMs);
    board.setPen(color, 20);
    board.shape(lesson::MouseAction::ACTION_LINE, lesson::LineStyle::Solid, {300, y, 600, y});
}

}  // namespace melvix::test
