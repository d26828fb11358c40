#pragma once

#include <optional>

#include "lesson/hanzi/FontDrawer.h"
#include "lesson/replay/Arrivals.h"
#include "lesson/replay/Flattener.h"
#include "lesson/replay/TypingOn.h"
#include "lesson/replay/Unbuilt.h"

namespace melvix::lesson {

class Performer;

/// A seek's walk through the actions up to its time. While it walks, what goes on the page is only noted, in an
/// `Unbuilt` in its place, loads start in the background, and the host hears of the pages that it turns, as in play,
/// but its deck turns only for a magnifier's still. Its end makes the page that shows, and every other page is made
/// when it shows. What a page makes may still wait for its loads, and what was flattened over it waits with it.
class SeekWalk {
public:
    explicit SeekWalk(Performer& performer);

    void begin() { _walking = true; }
    /// Makes the page that shows at `now`, in milliseconds.
    void end(double now);
    bool walking() const { return _walking; }
    /// The stamp of the action that the walk has come to.
    double walkedTo() const { return _walkedTo; }
    void reach(double stamp) { _walkedTo = stamp; }
    /// Forgets the loads of an earlier walk, which then end, and the texts that it typed on.
    void reset();

    bool drawsOnPage() const;
    /// Notes the action on the page, to be made when the page shows, and returns what stands in its place till then.
    Ref<Unbuilt> defer(const Ref<MouseAction>& action, size_t end = 0);
    /// Notes a text that the walk made at `stamp`, to be typed on as the walk goes.
    void typeLater(const Ref<VxStepText>& text, double stamp) { _typing.note(text, stamp, stamp); }
    TypingOn& typing() { return _typing; }
    /// Flattens the page: what it shows turns into pixels, and what it still has to make is drawn into them once made.
    void flattenPage();
    /// The tick flattens the surface; on a page where what a seek made is still arriving, that is drawn once it has.
    void flattenAfter();
    /// A magnifier's still shows the page as it stood, so the page is made up to here first.
    void magnify(const MouseAction& action);
    /// A magnifier that the tick shows while what a seek made is still arriving waits for it as the walk's would.
    void magnifyAfter(const MouseAction& action);
    /// Notes a control with the clips of the page that it reaches.
    void controlLater(const Ref<MouseAction>& control);
    /// A clip pauses when it leaves the stage, and only a control plays it again.
    void leavePage();
    void showCharacter(MouseAction& action);
    /// The character goes from its box: if the box still waits for its strokes in a magnifier's still or among pixels
    /// that are to be drawn, they keep the character, to be drawn once it arrives.
    void keepCharacterInPixels();
    /// Makes what the page holds in place of its drawings, and what its pixels still wait for.
    void buildPage(double now);
    /// Keeps what `load` shows among what is still arriving until it calls its `done`, and returns it then; null when
    /// it came at once.
    Ref<DisplayObject> arrive(const std::function<Ref<DisplayObject>(Action)>& load);
    /// `picture`, still arriving, was made by `made`.
    void notePicture(const Ref<DisplayObject>& picture, const Unbuilt::Entry& made);
    /// The loads of this walk.
    Arrivals* arrivals() const { return _arrivals.get(); }
    /// The moment of the flatten whose drawings are being made, while they are.
    std::optional<double> frozenAt() const { return _frozenAt; }

private:
    void flattenPageAt(double at);
    /// Puts a placeholder in place of each clip and picture on the page that the walk made and that is still arriving.
    void remakeArriving();
    /// Turns what the page shows into pixels, all but what is still to be made or to arrive: it may change before the
    /// pixels that it goes into are drawn.
    void freezeShown();
    /// The clips still to be made on the page shown, with their ids.
    void forEachClipShown(const std::function<void(Unbuilt::Entry&, int)>& visit);
    /// Makes each placeholder among `drawings`, in their order, and has `put` replace the one at an index by what it
    /// made.
    void buildEach(const Container::Children& drawings, double now,
                   const std::function<void(qsizetype, const Container::Children&)>& put);
    Container::Children build(const Unbuilt& unbuilt, double now);
    void catchUp(Flattener::Layer& layer, double now);
    /// The box as it stands, under the character in its place, which takes its grid and strokes when they come: as
    /// its commands had written it by `at`, in milliseconds of the lesson. Null without a character.
    Ref<DisplayObject> standInFor(const Ref<Container>& box, double at);
    /// One load of `drawing` has ended.
    void received(const DisplayObject& drawing);
    void catchUp();
    std::function<bool(const DisplayObject&)> arriving() const;

    Performer& _performer;
    bool _walking = false;
    double _walkedTo = 0;
    std::optional<double> _frozenAt;
    Ref<Arrivals> _arrivals = make<Arrivals>();
    /// Once for each load that they wait for.
    std::vector<std::weak_ptr<const DisplayObject>> _arriving;
    /// What stands in flattened work for a box that lost its character while it waited for it.
    std::vector<std::pair<std::weak_ptr<const FontDrawer>, std::weak_ptr<const DisplayObject>>> _standIns;
    /// The pictures that the walk made, by what made them.
    std::vector<std::pair<std::weak_ptr<const DisplayObject>, Unbuilt::Entry>> _madePictures;
    TypingOn _typing;
};

}  // namespace melvix::lesson
