#pragma once

#include "lesson/replay/Board.h"

namespace melvix::lesson {

/// An enlarged still of a part of the stage, in the middle of the board. There is one at most, on whichever page.
class Magnifier {
public:
    explicit Magnifier(Board& board) : _board(board) {}

    void showMagnifier(const MouseAction& action);
    /// Puts the magnifier in its place at once, and takes its still only when `takeStill` is called.
    void showMagnifierLater(const Ref<MouseAction>& action);
    /// Once the magnifier shows, and nothing below it waits for `arriving`, or `now`: what lies above it is left out of
    /// the still.
    void takeStill(const std::function<bool(const DisplayObject&)>& arriving, bool now = false);
    void closeMagnifier();
    bool shown() const { return bool(_still); }

private:
    void letGo(const std::function<bool(const DisplayObject&)>& arriving);

    Board& _board;
    Ref<Bitmap> _still;
    Ref<MouseAction> _later;
    Ref<Flattener::Layer> _held;
    std::vector<std::pair<Sprite*, int>> _boards;  ///< and how much they held
};

}  // namespace melvix::lesson
