#pragma once

#include "lesson/IMelvix.h"
#include "lesson/replay/CharacterActions.h"
#include "lesson/replay/InkActions.h"
#include "lesson/replay/Magnifier.h"
#include "lesson/replay/PictureActions.h"
#include "lesson/replay/RecordedCamera.h"
#include "lesson/replay/RemarkActions.h"
#include "lesson/replay/SeekWalk.h"
#include "lesson/replay/VideoActions.h"

namespace melvix::lesson {

/// Knows what each action does to the board and the host, and turns the pages. When it happens is the replayer's
/// business.
class Performer {
public:
    Performer(Ref<Sprite> container, IMelvix* host);

    Board& board() { return _board; }
    InkActions& ink() { return _ink; }
    PictureActions& pictures() { return _pictures; }
    VideoActions& videos() { return _videos; }
    CharacterActions& characters() { return _characters; }
    RemarkActions& remarks() { return _remarks; }
    Magnifier& magnifier() { return _magnifier; }
    /// Null without one, and once disposed.
    IMelvix* host() const { return _host; }
    void setProps(const BoardProps& props);

    /// An action that needs no load, and neither pauses nor ends the lesson.
    void perform(MouseAction& action);

    /// A seek, whose walk (`SeekWalk`) goes through the actions between the two calls. The end makes the page that
    /// shows at `now`, in milliseconds.
    void beginRebuild() { _walk.begin(); }
    void endRebuild(double now);
    /// Rebuilds an action that the walk has come to, which playing had performed at `at` milliseconds.
    void redraw(const Ref<MouseAction>& action, double at);
    /// A stroke, a pointer or an eraser up to the path value `end`.
    void redrawPoints(const Ref<MouseAction>& action, size_t end);
    /// In milliseconds of the lesson, for what a page makes when it comes back.
    std::function<double()> now;
    /// The lesson's time, or in a seek the time that its walk has come to.
    double time() const { return _walk.walking() ? _walk.walkedTo() : now ? now() : 0; }
    /// Makes an action that a seek put off on a page, once the page shows; `in` stood in its place.
    void build(const Unbuilt::Entry& entry, const Unbuilt& in, double now);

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
    /// What an action does, by its code: each code is given its kind in `kindOf` alone.
    struct Kind {
        /// What the tick does with it, once what it loads has arrived.
        void (*play)(Performer&, MouseAction&) = nullptr;
        /// What a seek's walk does with it, having come to the path value `end` of a stroke, a pointer or an eraser;
        /// where there is none, the walk plays it.
        void (*drawOld)(Performer&, const Ref<MouseAction>&, size_t end) = nullptr;
        /// What a page makes of it once a walk has put it off there (`SeekWalk::defer`).
        void (*build)(Performer&, const Unbuilt::Entry&, const Unbuilt& in, double now) = nullptr;
        /// Fetches what it shows, before the tick goes on.
        void (*load)(Performer&, MouseAction&, Action done) = nullptr;
        /// Whether it is to be fetched this time; by default whenever it can be.
        bool (*loads)(const Performer&, const MouseAction&) = nullptr;
    };
    static const Kind& kindOf(uint32_t code);
    void walkOver(const Ref<MouseAction>& action, size_t end);
    void buildPicture(const Unbuilt::Entry& entry);
    /// The host, which hears nothing while a seek walks.
    IMelvix* hostToTell() const { return _walk.walking() ? nullptr : _host; }

    /// What a GIF shown on `page` at `stamp` had played by `at`, in milliseconds: it plays only while its page shows.
    qint64 gifTime(int page, double stamp, double at) const;

    /// Returns whether it was a page of the deck. `code` is that of the next or the previous page.
    bool turnPage(uint32_t code);
    void turnWithDeck(uint32_t code);
    /// The deck's page, from 1, that a page turn shows; 0 for none.
    int deckPageAfter(const MouseAction& action) const;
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
    Object _deckWait;  ///< owns the wait for a deck's page, which a seek or a stop drops
    int _page = 0;
    PageStash _pages;
    /// Of each page, when it was left and came back (infinity while it is away), in milliseconds of the lesson.
    std::map<int, std::vector<std::pair<double, double>>> _away;
    RecordedCamera _camera;
    SeekWalk _walk{*this};
};

}  // namespace melvix::lesson
