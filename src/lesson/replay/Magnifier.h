#pragma once

#include "lesson/replay/Board.h"

namespace melvix::lesson {

/// An enlarged still of a part of the stage, in the middle of the board. There is one at most, on whichever page.
class Magnifier {
public:
    explicit Magnifier(Board& board) : _board(board) {}

    void showMagnifier(const MouseAction& action);
    void closeMagnifier();

private:
    Board& _board;
    Ref<Bitmap> _still;
};

}  // namespace melvix::lesson
