#pragma once

#include "lesson/IMelvix.h"
#include "lesson/replay/CharacterActions.h"
#include "lesson/replay/InkActions.h"
#include "lesson/replay/Magnifier.h"
#include "lesson/replay/PictureActions.h"
#include "lesson/replay/RecordedCamera.h"
#include "lesson/replay/RemarkActions.h"
#include "lesson/replay/Unbuilt.h"
#include "lesson/replay/VideoActions.h"

namespace melvix::lesson {

/// Knows what each action does to the board and the host, and turns the pages. When it happens is the replayer's
/// business.
class Performer {
public:
    Performer(Ref<Sprite> container, IMelvix* host);

    Board& board() { return _board; }
    InkActions& ink() { return _ink; }
    RemarkActions& remarks() { return _remarks; }
    /// Null without one, and once disposed.
    IMelvix* host() const { return _host; }
    void setProps(const BoardProps& props);

    /// An action that needs no load, and neither pauses nor ends the lesson.
    void perform(MouseAction& action);
    /// The same for an action that lies `age` milliseconds back, if it is one that a seek rebuilds. The deck is left
    /// on its page, and nothing is loaded.
    void drawOld(MouseAction& action, double age);

    /// A seek: between the two calls, what goes on the page is only noted, loads start in the background and the host
    /// hears nothing. The end makes the page that shows at `now`, in milliseconds.
    void beginRebuild() { _rebuilding = true; }
    void endRebuild(double now);
    /// Rebuilds an action, stamped `age` milliseconds before the seek's time.
    void redraw(const Ref<MouseAction>& action, double age);
    /// A stroke, a pointer or an eraser up to the path value `end`.
    void redrawPoints(const Ref<MouseAction>& action, size_t end);
    /// In milliseconds of the lesson, for what a page makes when it comes back.
    std::function<double()> now;
    /// The lesson's time, or in a seek the time that its walk has come to.
    double time() const { return _rebuilding ? _walkedTo : now ? now() : 0; }

    bool needsLoad(const MouseAction& action) const;
    /// `done` may be called inside the call.
    void load(MouseAction& action, Action done);
    void abandonLoad();
    /// Stills what moves on its own, the clips, GIFs and the character's writing, while the lesson's time stands, so
    /// that they keep pace with it; those made meanwhile too.
    void still(bool stilled);

    int page() const { return _page; }
    void changePage(int page);
    /// From 1.
    void showDeckPage(int page) const;
    void clearScreen() const;
    /// Back to the empty first page of a lesson that has not begun.
    void reset();
    void dispose();

    double version = ActionFile::CURRENT_VERSION;  ///< of the lesson that plays
    bool typesTexts = true;
    Action onPageChange;

private:
    /// Notes the action on the page, to be made when the page shows.
    void defer(const Ref<MouseAction>& action, size_t end = 0);
    /// Turns what the page shows into pixels, all but what is still to be made or to arrive: it may change before the
    /// pixels that it goes into are drawn.
    void freezeShown();
    /// Notes a control with the clips of the page that it reaches.
    void controlLater(const Ref<MouseAction>& control);
    /// The clips still to be made on the page shown, with their ids.
    void forEachClipShown(const std::function<void(Unbuilt::Entry&, int)>& visit);
    bool drawsOnPage() const { return &_board.surface() == &_board.container(); }
    /// Makes what the page holds in place of its drawings, and what its pixels still wait for.
    void buildPage(double now);
    /// Types the texts that the seek has made further, as their clocks would have typed them by `now`.
    void typeOn(double now);
    /// Notes a text that a seek made at `stamp`, to be typed by `typeOn`.
    void typeLater(const Ref<VxStepText>& text, double stamp);
    Container::Children build(const Unbuilt& unbuilt, double now);
    void build(const Unbuilt::Entry& entry, double now);
    /// Keeps `holder` among what is still arriving until `load` is done with it.
    void arrive(const std::function<Ref<DisplayObject>(Action)>& load);
    void catchUp(Flattener::Layer& layer, double now);
    /// One load of `drawing` has ended.
    void received(const DisplayObject& drawing);
    void showCharacter(MouseAction& action);
    /// What a GIF shown on `page` at `stamp` had played by `at`, in milliseconds: it plays only while its page shows.
    qint64 gifTime(int page, double stamp, double at) const;
    void catchUp();
    std::function<bool(const DisplayObject&)> arriving() const;

    /// Returns whether it was a page of the deck.
    bool turnPage(const MouseAction& action);
    Ref<VxStepText> showText(MouseAction& action);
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
    /// Of each page, when it was left and came back (infinity while it is away), in milliseconds of the lesson.
    std::map<int, std::vector<std::pair<double, double>>> _away;
    bool _rebuilding = false;
    double _walkedTo = 0;  ///< the stamp of the action that the seek rebuilds
    Ref<Arrivals> _arrivals = make<Arrivals>();
    /// Once for each load that they wait for.
    std::vector<std::weak_ptr<const DisplayObject>> _arriving;
    struct Typing {
        std::weak_ptr<VxStepText> text;
        double stamp = 0;
        double typedTo = 0;
    };
    std::vector<Typing> _typing;
    RecordedCamera _camera;
};

}  // namespace melvix::lesson
