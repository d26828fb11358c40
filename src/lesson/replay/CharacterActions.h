#pragma once

#include "lesson/hanzi/FontDrawer.h"
#include "lesson/replay/Board.h"

namespace melvix::lesson {

/// The character box and the one animator in it.
class CharacterActions : public Object {
public:
    explicit CharacterActions(Board& board) : _board(board) {}

    void setBox(Ref<Container> box) { _box = std::move(box); }
    void openBox() const;
    void closeBox();

    /// Replaces the animator, and calls `done` when the stroke service has answered or failed.
    void show(MouseAction& action, Action done);
    void command(MouseAction& action);
    /// Gives up the request in progress, without its `done`.
    void abandonLoad() { cancelCallbacks(); }
    void removeAnimator();

private:
    Board& _board;
    Ref<Container> _box;
    Ref<FontDrawer> _animator;
};

}  // namespace melvix::lesson
