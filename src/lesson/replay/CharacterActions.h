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

    /// Replaces the animator, and calls `done` when the stroke service has answered or failed. Among `background`, a
    /// character that was answered before is shown at once, and returns false; and the strokes that the commands have
    /// written are shown at once and in silence.
    bool show(MouseAction& action, Action done, Object* background = nullptr);
    /// `quietly` shows what a command writes at once, and in silence.
    void command(MouseAction& action, bool quietly = false);
    const Ref<Container>& box() const { return _box; }
    /// Gives up the request in progress, without its `done`.
    void abandonLoad() { cancelCallbacks(); }
    void removeAnimator();

private:
    Board& _board;
    Ref<Container> _box;
    Ref<FontDrawer> _animator;
    uint32_t _written = 0;          ///< strokes, by the commands to the animator
    std::map<QString, Xml> _known;  ///< stroke descriptions, by character
};

}  // namespace melvix::lesson
