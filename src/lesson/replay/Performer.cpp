/*
 * Carries out the actions of a lesson through a table that gives each action code its handlers. In
 * play an action goes to `perform`, or to `load` when it has to wait for something; in a seek each
 * goes to `redraw` or `redrawPoints`, and `endRebuild` closes the walk. A handler of the seek
 * either changes the board at once or defers the action to `_walk`, and `build` makes what was
 * deferred later on. Turning a page swaps the drawings between board and stash and notes in
 * `_away` when each page was out of sight, which GIFs need to find their frame.
 */
#include "lesson/replay/Performer.h"

#include <unordered_map>

#include "lesson/TextPlacement.h"
#include "lesson/file/Versions.h"
#include "lesson/props/ChineseFontBox.h"
#include "platform/display/MovieClip.h"

namespace melvix::lesson {
namespace {

using Code = ActionCodes;

// A drawing is tested for each type in turn, and one that is none of them needs no release.
// `dispose` calls this for the drawings of hidden pages too.
void release(const Ref<DisplayObject>& drawing) {
    if (const auto clip = as<MyVideo>(drawing)) clip->dispose();
    if (const auto box = as<ChineseFontBox>(drawing)) box->dispose();
    if (const auto widget = as<panelkit_core::Widget>(drawing)) widget->unsetup();
}

}  // namespace

// Both callbacks hold the address of this performer, so it must stay where it is for as long as
// `_characters` may call them.
Performer::Performer(Ref<Sprite> container, IMelvix* host) : _board(std::move(container)), _host(host) {
    _characters.now = [this] { return time(); };
    _characters.beforeLettingGo = [this] { _walk.keepCharacterInPixels(); };
}

// A prop that is null leaves the one set before in place; only the ink takes the props as a whole.
void Performer::setProps(const BoardProps& props) {
    _ink.takeTools(props);
    if (props.blackBorad) _board.setBlackboard(props.blackBorad);
    if (props.whiteBorad) _board.setWhiteboard(props.whiteBorad);
    if (props.chineseFontBox) _characters.setBox(props.chineseFontBox);
    if (props.remarkBorad) _remarks.setCard(props.remarkBorad);
}

// The table is built on the first call and kept, so the reference stays good. An unknown code
// gives a kind without handlers, which is why callers test a handler before they call it.
const Performer::Kind& Performer::kindOf(uint32_t code) {
    using Walked = const Ref<MouseAction>&;
    using Made = const Unbuilt::Entry&;
    using In = const Unbuilt&;
    static const Kind nothing;
    static const std::unordered_map<uint32_t, Kind> kinds = [] {
        const Kind pageTurn{
            .play = [](Performer& self, MouseAction& action) { self.turnWithDeck(action.action); },
            // The deck turns once the walk has ended.
            .drawOld = [](Performer& self, Walked action, size_t) { self.turnPage(action->action); },
            // A page of the deck still on its way holds the lesson until it is out.
            .load =
                [](Performer& self, MouseAction& action, Action done) {
                    // The code is copied, so the turn does not need `action` to outlive the wait.
                    // `done` comes after the turn, so the lesson goes on with the new page
                    // showing.
                    const auto turn = [&self, code = action.action, done = std::move(done)] {
                        self.turnWithDeck(code);
                        done();
                    };
                    // `_host` is used without a test, so `needsLoad` has to be asked first:
                    // without a host `loads` answers false.
                    self._host->awaitDeckPage(self.deckPageAfter(action), self._deckWait.guard(turn));
                },
            .loads =
                [](const Performer& self, const MouseAction& action) {
                    return self._host && self._host->deckPageArriving(self.deckPageAfter(action));
                },
        };
        const Kind figure{
            .play = [](Performer& self, MouseAction& action) { self._ink.drawFigure(action); },
            .drawOld =
                [](Performer& self, Walked action, size_t) {
                    // Off the page the figure is drawn now; on it the action is kept, and `build`
                    // draws the same figure later.
                    if (!self._walk.drawsOnPage()) return self._ink.drawFigure(*action);
                    self._walk.defer(action);
                },
            .build = [](Performer& self, Made entry, In, double) { self._ink.drawFigure(*entry.action); },
        };
        // The tick plays the tools point by point.
        const Kind tool{
            .drawOld = [](Performer& self, Walked action, size_t end) { self._ink.trace(*action, 0, end); },
        };
        // An entry without `drawOld` runs its `play` in a seek too, so a `play` that must behave
        // otherwise there needs a `drawOld` beside it.
        return std::unordered_map<uint32_t, Kind>{
            {Code::ACTION_NEXT, pageTurn},
            {Code::ACTION_PREV, pageTurn},
            {Code::ACTION_DRAW,
             {
                 .drawOld =
                     [](Performer& self, Walked action, size_t end) {
                         // A seek may end in the middle of a stroke, so `end` is deferred with the
                         // action and `build` traces only up to `entry.end`.
                         if (!self._walk.drawsOnPage()) return self._ink.trace(*action, 0, end);
                         self._walk.defer(action, end);
                     },
                 .build = [](Performer& self, Made entry, In,
                             double) { self._ink.trace(*entry.action, 0, entry.end, entry.chalk); },
             }},
            {Code::ACTION_GUN, tool},
            {Code::ACTION_BANCA, tool},
            {Code::ACTION_LINE, figure},
            {Code::ACTION_RECT, figure},
            {Code::ACTION_CIRCULAR, figure},
            {Code::ACTION_TEXT,
             {
                 .play = [](Performer& self, MouseAction& action) { self.showText(action); },
                 .drawOld =
                     [](Performer& self, Walked action, size_t) {
                         // Off the page it is made at once, and typed on as the walk comes to later times, so that a
                         // magnifier opened while it typed sees only what it had typed by then.
                         if (!self._walk.drawsOnPage())
                             return self._walk.typeLater(self.showText(*action), self.time());
                         self._walk.defer(action);
                     },
                 .build =
                     [](Performer& self, Made entry, In, double now) {
                         // The text is made as if it began now and then moved on by its age:
                         // stamped 2000 and built at 5000, it skips 3000 ahead.
                         const Ref<VxStepText> text = self.showText(*entry.action);
                         text->skipAhead(now - entry.stamp);
                         // A page is also built outside a walk, by `changePage`, and then there is
                         // no walk to note the typing for.
                         if (self._walk.walking()) self._walk.typing().note(text, entry.stamp, now);
                     },
             }},
            {Code::ACTION_OPEN_BLACK,
             {.play = [](Performer& self, MouseAction& action) { self._board.openBlackboard(action); }}},
            {Code::ACTION_UP_BLACK,
             {.play = [](Performer& self, MouseAction& action) { self._board.placeBlackboard(action); }}},
            {Code::ACTION_CLOSE_BLACK, {.play = [](Performer& self, MouseAction&) { self._board.closeBlackboard(); }}},
            {Code::ACTION_OPEN_WHITEBOARD,
             {.play = [](Performer& self, MouseAction&) { self._board.openWhiteboard(); }}},
            {Code::ACTION_CLOSE_WHITEBOARD,
             {.play = [](Performer& self, MouseAction&) { self._board.closeWhiteboard(); }}},
            {Code::ACTION_CLEAR_ALL, {.play = [](Performer& self, MouseAction&) { self._board.clearSurface(); }}},
            {Code::ACTION_CACHE,
             {
                 .play = [](Performer& self, MouseAction&) { self._walk.flattenAfter(); },
                 .drawOld = [](Performer& self, Walked,
                               size_t) { self._walk.drawsOnPage() ? self._walk.flattenPage() : self._board.flatten(); },
             }},
            {Code::ACTION_BANCA_CLEAN,
             {.play = [](Performer& self, MouseAction&) { Flattener::wipeAll(self._board.surface()); }}},
            {Code::ACTION_IMG,
             {
                 .drawOld = [](Performer& self, Walked action, size_t) { self._walk.defer(action); },
                 .build = [](Performer& self, Made entry, In, double) { self.buildPicture(entry); },
                 .load = [](Performer& self, MouseAction& action,
                            Action done) { self._pictures.showPicture(action, std::move(done)); },
             }},
            {Code::ACTION_CARTOON,
             {
                 .drawOld =
                     [](Performer& self, Walked action, size_t) {
                         // A repeat defers nothing, so the animation that is already there goes on
                         // instead of being made twice.
                         if (self._pictures.repeatsAnimation(*action)) return;
                         // What stands in its place shows it until it is made.
                         self._pictures.noteAnimation(action->content, self._walk.defer(action));
                     },
                 .build =
                     [](Performer& self, Made entry, In in, double) {
                         MouseAction& action = *entry.action;
                         Ref<DisplayObject> frame;
                         // `frame` is set inside the callback and read straight after, so this
                         // relies on `arrive` calling it before it returns.
                         self._walk.arrive([&](Action done) {
                             return frame =
                                        self._pictures.showAnimation(action, std::move(done), self._walk.arrivals());
                         });
                         if (self._pictures.showsLastAnimation(in, action.content))
                             self._pictures.noteAnimation(action.content, frame);
                     },
                 .load = [](Performer& self, MouseAction& action,
                            Action done) { self._pictures.showAnimation(action, std::move(done)); },
                 .loads = [](const Performer& self,
                             const MouseAction& action) { return !self._pictures.repeatsAnimation(action); },
             }},
            {Code::ACTION_VIDEO,
             {
                 .play =
                     [](Performer& self, MouseAction& action) {
                         // `build` passes the same flag, so a clip follows one rule for its
                         // lesson's version whether it is met in play or in a seek.
                         self._videos.show(action, self.version < since::VIDEOS_WAIT_FOR_PLAY);
                     },
                 .drawOld = [](Performer& self, Walked action, size_t) { self._walk.defer(action); },
                 .build =
                     [](Performer& self, Made entry, In, double now) {
                         // Ink flattened over a clip waits for its picture, which is that of the flatten's moment.
                         self._walk.arrive([&](Action done) {
                             // With a flatten at 4000 and `now` at 9000 the clip is shown as it
                             // was at 4000; without a flatten, as at 9000.
                             return self._videos.showAsPlayed(entry, self.version < since::VIDEOS_WAIT_FOR_PLAY,
                                                              self._walk.frozenAt().value_or(now), std::move(done));
                         });
                     },
             }},
            {Code::ACTION_CTRLVIDEO,
             {
                 .play = [](Performer& self, MouseAction& action) { self._videos.control(action, self.time()); },
                 .drawOld = [](Performer& self, Walked action, size_t) { self._walk.controlLater(action); },
             }},
            {Code::ACTION_START_RVIDEO,
             {.play =
                  [](Performer& self, MouseAction& action) {
                      // One action both starts the camera and places it, so it is handed on to
                      // `move` once the start is done.
                      self._camera.start(self.hostToTell());
                      self._camera.move(action, self.hostToTell(), self._board.size());
                  }}},
            {Code::ACTION_MOVE_RVIDEO,
             {.play = [](Performer& self,
                         MouseAction& action) { self._camera.move(action, self.hostToTell(), self._board.size()); }}},
            {Code::ACTION_STOP_RVIDEO,
             {.play = [](Performer& self, MouseAction&) { self._camera.stop(self.hostToTell()); }}},
            {Code::ACTION_HANZI,
             {
                 .drawOld = [](Performer& self, Walked action, size_t) { self._walk.showCharacter(*action); },
                 .load = [](Performer& self, MouseAction& action,
                            Action done) { self._characters.show(action, std::move(done)); },
             }},
            {Code::ACTION_HANZI_TYPE,
             {
                 .play = [](Performer& self, MouseAction& action) { self._characters.command(action); },
                 .drawOld = [](Performer& self, Walked action, size_t) { self._characters.command(*action, true); },
             }},
            {Code::OPEN_CHINESEFONT, {.play = [](Performer& self, MouseAction&) { self._characters.openBox(); }}},
            {Code::CLOSE_CHINESEFONT, {.play = [](Performer& self, MouseAction&) { self._characters.closeBox(); }}},
            {Code::ACTION_REMARK,
             {
                 .play = [](Performer& self, MouseAction& action) { self._remarks.show(action); },
                 .drawOld = [](Performer& self, Walked action,
                               size_t) { self._walk.typeLater(self._remarks.show(*action), self.time()); },
             }},
            {Code::ACTION_CLOSE_REMARK, {.play = [](Performer& self, MouseAction&) { self._remarks.close(); }}},
            {Code::ACTION_NEXCOMMENTPAGE,
             {.play = [](Performer& self, MouseAction& action) { self._remarks.showReply(action.content); }}},
            {Code::ACTION_MAGNIFIER,
             {
                 .play = [](Performer& self, MouseAction& action) { self._walk.magnifyAfter(action); },
                 .drawOld = [](Performer& self, Walked action, size_t) { self._walk.magnify(*action); },
             }},
            {Code::CLOSE_ACTION_MAGNIFIER,
             {.play = [](Performer& self, MouseAction&) { self._magnifier.closeMagnifier(); }}},
        };
    }();
    const auto kind = kinds.find(code);
    return kind == kinds.end() ? nothing : kind->second;
}

// Strokes, pictures, cartoons and characters have no `play`, so nothing happens for them here:
// they are played point by point or go through `load`.
void Performer::perform(MouseAction& action) {
    if (const auto play = kindOf(action.action).play) play(*this, action);
}

// The walk has to reach the action's time first, because the handlers defer, flatten and magnify
// through it. Only the handlers that trace ink read the 0 passed as `end`.
void Performer::redraw(const Ref<MouseAction>& action, double at) {
    _walk.reach(at);
    walkOver(action, 0);
}

// This does not move the walk on, so its time stays that of the last `redraw`.
void Performer::redrawPoints(const Ref<MouseAction>& action, size_t end) {
    walkOver(action, end);
}

// `drawOld` comes before `play`. A kind that had only `load` or `build` would be passed over in
// silence.
void Performer::walkOver(const Ref<MouseAction>& action, size_t end) {
    const Kind& kind = kindOf(action->action);
    if (kind.drawOld) return kind.drawOld(*this, action, end);
    if (kind.play) kind.play(*this, *action);
}

// While walking, the camera's actions went through `hostToTell`; now the host itself is given the
// state they left, after the walk has ended.
void Performer::endRebuild(double now) {
    _walk.end(now);
    _camera.showAsItStands(_host, _board.size());
}

// The action's data may have been read before, and `showText` for one takes a byte from it.
// Without the rewind a second reading would start where the first stopped.
void Performer::build(const Unbuilt::Entry& entry, const Unbuilt& in, double now) {
    if (entry.action->data) entry.action->data->rewind();
    if (const auto build = kindOf(entry.action->action).build) build(*this, entry, in, now);
}

void Performer::buildPicture(const Unbuilt::Entry& entry) {
    // A still that waits for the picture shows the GIF's frame of its own time, also once the magnifier has closed, and
    // flattened pixels that of the flatten's.
    auto gifTime = [this, page = _page, stamp = entry.stamp, frozen = _walk.frozenAt()](const DisplayObject& box,
                                                                                        bool done) {
        // The flatten's time wins, then that of the earliest still waiting for this picture, then
        // the present. With stamp 1000, a still taken at 4000 and the present at 9000, the still
        // gets the frame at 3000; once `done`, the picture runs from 8000.
        const auto still = done ? std::nullopt : _magnifier.stillWaitingFor(box);
        // The lambda hides the method of the same name, hence `this->`.
        return this->gifTime(page, stamp, frozen ? *frozen : still.value_or(time()));
    };
    MouseAction& action = *entry.action;
    const auto picture = _walk.arrive([&](Action done) {
        return _pictures.showPicture(action, std::move(done), _walk.arrivals(), std::move(gifTime));
    });
    if (picture) _walk.notePicture(picture, entry);
}

// From the time since `stamp` it takes off whatever part of each absence lies between `stamp` and
// `at`. With stamp 1000, at 9000 and the page away from 3000 to 5000, 8000 less 2000 gives 6000.
// An absence that has not ended has infinity as its end and is cut off at `at`; one that was over
// before `stamp` counts as 0.
qint64 Performer::gifTime(int page, double stamp, double at) const {
    double played = at - stamp;
    if (const auto away = _away.find(page); away != _away.end()) {
        for (const auto& [left, back] : away->second)
            played -= std::max(0.0, std::min(back, at) - std::max(left, stamp));
    }
    return qint64(std::max(0.0, played));
}

// A kind with `load` but no `loads` has to wait each time, as pictures and characters do; page
// turns and cartoons decide by the action.
bool Performer::needsLoad(const MouseAction& action) const {
    const Kind& kind = kindOf(action.action);
    return kind.load && (!kind.loads || kind.loads(*this, action));
}

// For a kind without `load`, `done` is dropped uncalled, so a caller that waits for it must ask
// `needsLoad` first.
void Performer::load(MouseAction& action, Action done) {
    if (const auto load = kindOf(action.action).load) load(*this, action, std::move(done));
}

// These are the three places where a `load` handler can wait. A new handler that waits elsewhere
// needs its own cancel here.
void Performer::abandonLoad() {
    _deckWait.cancelCallbacks();
    _pictures.abandonLoad();
    _characters.abandonLoad();
}

void Performer::still(bool stilled) {
    _videos.still(stilled);
    _pictures.still(stilled);
    _characters.still(stilled);
}

Ref<VxStepText> Performer::showText(MouseAction& action) {
    // The box's byte stands before the text format, so it has to be read first, and only in
    // lessons whose version has it; otherwise the format would be read from the wrong place.
    const TextBox box = version >= since::TEXT_BOXES && action.data ? TextBox(action.readByte()) : TextBox::Plain;
    action.readTextFormat();
    // `MouseAction::textFormat` is shared by the actions, so the style is copied right after
    // reading, and turning the typewriter off below changes this text alone.
    TextStyle style = MouseAction::textFormat;
    style.typewriter = style.typewriter && typesTexts;
    auto text = makeBoardText(action.content, style);
    drawTextBackGround(box, text, action.pathPoint(), _board.surface());
    return text;
}

// Pages count from 0 here and from 1 in the deck. From page 2, next gives 2 + 1 + 1 = 4 and back
// gives 2 - 1 + 1 = 2. The result is 0 when no deck page follows: with the whiteboard open, or
// going back from page 0.
int Performer::deckPageAfter(const MouseAction& action) const {
    if (_board.whiteboardShown()) return 0;
    return _page + (action.action == Code::ACTION_NEXT ? 1 : -1) + 1;
}

// `_page` has already changed here, so only the step from 0-based to 1-based is added.
void Performer::turnWithDeck(uint32_t code) {
    if (turnPage(code)) showDeckPage(_page + 1);
}

// Any code but ACTION_NEXT turns back. While the whiteboard shows, its own pages turn instead, and
// false tells the caller to leave the deck alone.
bool Performer::turnPage(uint32_t code) {
    const int step = code == Code::ACTION_NEXT ? 1 : -1;
    if (_board.whiteboardShown()) {
        _board.turnWhitePageTo(_board.whitePage() + step);
        return false;
    }
    changePage(_page + step);
    return true;
}

void Performer::changePage(int page) {
    if (page < 0) return;
    _remarks.close();
    // A clip pauses when it leaves the stage, and only a control plays it again.
    if (_walk.walking()) _walk.leavePage();
    // The drawings must be stored before `clearScreen` takes them off the board, and under the old
    // `_page`.
    _pages.store(_page, _board.container().children());
    // Infinity marks an absence that is still going on. A page left at 3000 gets 3000 to infinity,
    // and coming back at 5000 makes it 3000 to 5000.
    _away[_page].emplace_back(time(), std::numeric_limits<double>::infinity());
    _page = page;
    if (auto& away = _away[_page]; !away.empty() && std::isinf(away.back().second)) away.back().second = time();
    // The callback already sees the new `_page`, but the board is cleared and refilled only after
    // it.
    if (const auto callback = onPageChange) callback();
    clearScreen();
    // Lines drawn straight into the container are not among its children, so removing those would
    // leave them on the new page.
    _board.container().graphics().clear();
    _pages.restore(_page, _board.container());
    // The page may hold actions that a seek deferred. Outside a walk they are built now, as it
    // comes into view; during one, that is left to the walk.
    if (!_walk.walking()) _walk.buildPage(time());
}

void Performer::showDeckPage(int page) const {
    if (MovieClip* deck = _host ? _host->ppt() : nullptr) deck->gotoAndStop(page);
}

void Performer::clearScreen() const {
    _host ? _host->clearScreen() : _board.container().removeChildren();
}

void Performer::reset() {
    _videos.closeAll();
    clear();
}

// Returns the drawings of the board and of the stash together, so that `dispose` can release them;
// `reset` lets them go. The magnifier comes first, as it takes an open still off its parent before
// the board is emptied. `_away` is emptied too, or absences from the earlier run would shorten the
// time of GIFs in the next.
Container::Children Performer::clear() {
    _magnifier.reset();
    _characters.removeAnimator();
    _pictures.forgetAnimation();
    _walk.reset();
    _away.clear();
    _camera.putAway();
    _page = 0;
    return _board.reset() + _pages.takeAll();
}

// The host and the callback are dropped first, so nothing that follows can reach them through this
// object. The board is detached last, after its drawings have been gathered and released.
void Performer::dispose() {
    _host = nullptr;
    onPageChange = {};
    for (const auto& drawing : clear()) release(drawing);
    _board.detach();
}

}  // namespace melvix::lesson
