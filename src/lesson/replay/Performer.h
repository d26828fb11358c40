#pragma once

#include "lesson/IMelvix.h"
#include "lesson/replay/CharacterActions.h"
#include "lesson/replay/InkActions.h"
#include "lesson/replay/Magnifier.h"
#include "lesson/replay/PictureActions.h"
#include "lesson/replay/RemarkActions.h"
#include "lesson/replay/VideoActions.h"

namespace melvix::lesson {

/// Knows what each action does to the board and the host, and turns the pages. When it happens is the replayer's
/// business.
class Performer {
public:
    Performer(Ref<Sprite> container, IMelvix* host) : _board(std::move(container)), _host(host) {}

    Board& board() { return _board; }
    InkActions& ink() { return _ink; }
    RemarkActions& remarks() { return _remarks; }
    /// Null without one, and once disposed.
    IMelvix* host() const { return _host; }
    void setProps(const BoardProps& props);

    /// An action that needs no load, and neither pauses nor ends the lesson.
    void perform(MouseAction& action);
    /// The same for an action that lies `age` milliseconds back, if it is one that a seek rebuilds. The deck is left
    /// on its page.
    void drawOld(MouseAction& action, double age);

    bool needsLoad(const MouseAction& action) const;
    /// `done` may be called inside the call.
    void load(MouseAction& action, Action done);
    void abandonLoad();

    int page() const { return _page; }
    void changePage(int page);
    /// From 1.
    void showDeckPage(int page) const;
    void clearScreen() const;
    /// Back to the empty first page of a lesson that has not begun.
    void reset() { clear(); }
    void dispose();

    double version = ActionFile::CURRENT_VERSION;  ///< of the lesson that plays
    bool typesTexts = true;
    Action onPageChange;

private:
    /// Returns whether it was a page of the deck.
    bool turnPage(const MouseAction& action);
    Ref<VxStepText> showText(MouseAction& action);
    void placeCamera(MouseAction& action) const;
    Container::Children clear();

    Board _board;
    InkActions _ink{_board};
    PictureActions _pictures{_board};
    VideoActions _videos{_board};
    CharacterActions _characters{_board};
    RemarkActions _remarks{_board};
    Magnifier _magnifier{_board};
    IMelvix* _host;
    int _page = 0;
    PageStash _pages;
};

}  // namespace melvix::lesson
