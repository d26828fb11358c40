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
    const Ref<FontDrawer>& animator() const { return _animator; }
    /// Runs before the animator goes, by closing the box, a new character or a command.
    Action beforeLettingGo;
    /// Gives the animator away, to be drawn into pixels elsewhere: it is no longer the box's, and once its strokes
    /// arrive it shows the character as its commands had written it by `at`, in milliseconds of the lesson.
    Ref<FontDrawer> handOver(double at);
    /// Gives up the request in progress, without its `done`.
    void abandonLoad() { cancelCallbacks(); }
    void removeAnimator();
    /// Stills the animator's writing, and that of one made meanwhile, while the lesson's time stands.
    void still(bool stilled);

private:
    struct HandedOver {
        std::weak_ptr<FontDrawer> animator;
        std::vector<FontWritePorcessData::Request> requests;
        double at = 0;
    };

    void letGoOfAnimator();

    Board& _board;
    std::vector<HandedOver> _handedOver;  ///< that still wait for their strokes
    Ref<Container> _box;
    Ref<FontDrawer> _animator;
    std::vector<FontWritePorcessData::Request> _requests;  ///< to the animator, in their order
    std::map<QString, Xml> _known;                         ///< stroke descriptions, by character
    bool _stilled = false;
};

}  // namespace melvix::lesson
