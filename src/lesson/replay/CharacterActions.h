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
    /// character that was answered before is shown at once, and returns false; one that arrives later is written as
    /// far as its commands had written it by `now`.
    bool show(MouseAction& action, Action done, Object* background = nullptr);
    /// `quietly` only notes the command, for `writeOn`.
    void command(MouseAction& action, bool quietly = false);
    /// Shows the character as far as its commands had written it by `time`, at once and in silence, and writes on
    /// from there as playing would.
    void writeOn(double time);
    /// In milliseconds of the lesson: when a command or a page turn that stops the writing comes.
    std::function<double()> now;
    const Ref<Container>& box() const { return _box; }
    /// Gives up the request in progress, without its `done`.
    void abandonLoad() { cancelCallbacks(); }
    void removeAnimator();
    /// Stills the animator's writing, and that of one made meanwhile, while the lesson's time stands.
    void still(bool stilled);

private:
    Board& _board;
    Ref<Container> _box;
    Ref<FontDrawer> _animator;
    std::vector<FontWritePorcessData::Request> _requests;  ///< to the animator, in their order
    std::map<QString, Xml> _known;                         ///< stroke descriptions, by character
    bool _stilled = false;
};

}  // namespace melvix::lesson
