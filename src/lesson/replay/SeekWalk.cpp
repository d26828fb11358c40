#include "lesson/replay/SeekWalk.h"

#include "lesson/replay/Performer.h"

namespace melvix::lesson {

SeekWalk::SeekWalk(Performer& performer) : _performer(performer) {}

void SeekWalk::end(double now) {
    _walking = false;
    _performer.characters().writeOn(now);
    buildPage(now);
    _performer.videos().keepPace(now);
    _typing.clear();
}

void SeekWalk::reset() {
    _arrivals = make<Arrivals>();
    _arriving.clear();
    _standIns.clear();
    _madePictures.clear();
    _typing.clear();
}

bool SeekWalk::drawsOnPage() const {
    const Board& board = _performer.board();
    return &board.surface() == &board.container();
}

Ref<Unbuilt> SeekWalk::defer(const Ref<MouseAction>& action, size_t end) {
    Board& board = _performer.board();
    Sprite& page = board.container();
    auto unbuilt = as<Unbuilt>(page.getChildAt(page.numChildren() - 1));
    if (!unbuilt) unbuilt = page.emplaceChild<Unbuilt>();
    const bool goesOn = end > 0 && end < action->mousePath.size() / 2 * 2;
    // A whole action was performed when the walk reached it; ink goes by its points.
    const double stamp = end > 0 ? action->firstStamp() : _walkedTo;
    unbuilt->entries.push_back({action, stamp, end, board.blackboardOpen(), goesOn});
    return unbuilt;
}

void SeekWalk::flattenPage() {
    _performer.characters().writeOn(_walkedTo);
    flattenPageAt(_walkedTo);
}

void SeekWalk::flattenAfter() {
    Board& board = _performer.board();
    const auto arrives = arriving();
    if (!drawsOnPage() ||
        std::ranges::none_of(board.container().children(), [&](const auto& drawing) { return arrives(*drawing); }))
        return board.flatten();
    flattenPageAt(_performer.time());
    // What the pixels are to take in place of what still arrives is made now, as nothing else may make it.
    catchUp();
}

void SeekWalk::flattenPageAt(double at) {
    remakeArriving();
    freezeShown();
    _performer.magnifier().flattened(_performer.board().container());
    _performer.board().flattenLater(at);
}

void SeekWalk::magnify(const MouseAction& action) {
    Magnifier& magnifier = _performer.magnifier();
    if (magnifier.shown()) return;
    // The still shows the page as it stood, so the page is made up to here, and the deck turned to it.
    buildPage(_walkedTo);
    _performer.characters().writeOn(_walkedTo);
    _performer.showDeckPage(_performer.page() + 1);
    magnifier.showMagnifierLater(action, _walkedTo, arriving());
}

void SeekWalk::magnifyAfter(const MouseAction& action) {
    _performer.magnifier().showMagnifierLater(action, _performer.time(), arriving());
}

void SeekWalk::remakeArriving() {
    // A clip or GIF that the walk made early, for a magnifier's still, serves that still; the pixels take one of their
    // own, made at the flatten's moment, as playing drew it then.
    Sprite& page = _performer.board().container();
    const auto madeBy = [&](const DisplayObject& drawing) -> std::optional<Unbuilt::Entry> {
        if (const auto clip = dynamic_cast<const MyVideo*>(&drawing)) return _performer.videos().madeBy(*clip);
        const auto picture =
            std::ranges::find_if(_madePictures, [&](const auto& made) { return made.first.lock().get() == &drawing; });
        return picture == _madePictures.end() ? std::nullopt : std::optional(picture->second);
    };
    for (int index = 0; index < page.numChildren(); ++index) {
        const auto drawing = page.getChildAt(index);
        const auto made = arriving()(*drawing) ? madeBy(*drawing) : std::nullopt;
        if (!made) continue;
        page.removeChildAt(index);
        const auto unbuilt = make<Unbuilt>();
        unbuilt->entries.push_back(*made);
        page.addChildAt(unbuilt, index);
    }
}

void SeekWalk::freezeShown() {
    Board& board = _performer.board();
    Sprite& page = board.container();
    for (int index = 0; index < page.numChildren(); ++index) {
        const auto drawing = page.getChildAt(index);
        if (as<Unbuilt>(drawing) || as<Flattener::Layer>(drawing) || arriving()(*drawing)) continue;
        page.removeChildAt(index);
        if (const auto still = Flattener::freeze(drawing, board.size()))
            page.addChildAt(still, index);
        else
            --index;
    }
}

void SeekWalk::controlLater(const Ref<MouseAction>& control) {
    _performer.videos().control(*control, _walkedTo);
    _performer.videos().noteControl(control, _walkedTo);
    const int id = VideoActions::idOf(*control);
    forEachClipShown([&](Unbuilt::Entry& clip, int clipId) {
        if (clipId == id) clip.controls.push_back({control, _walkedTo});
    });
}

void SeekWalk::leavePage() {
    _performer.videos().leavePage(_walkedTo);
    forEachClipShown([this](Unbuilt::Entry& clip, int id) {
        clip.controls.push_back({VideoActions::pauseAt(id, _walkedTo), _walkedTo});
    });
}

void SeekWalk::forEachClipShown(const std::function<void(Unbuilt::Entry&, int)>& visit) {
    for (const auto& drawing : _performer.board().container().children()) {
        const auto unbuilt = as<Unbuilt>(drawing);
        if (!unbuilt) continue;
        for (auto& entry : unbuilt->entries) {
            if (entry.action->action == MouseAction::ACTION_VIDEO) visit(entry, VideoActions::idOf(*entry.action));
        }
    }
}

void SeekWalk::buildPage(double now) {
    _typing.typeOn(now);
    Sprite& page = _performer.board().container();
    // The pixels first, because the stroke that goes on lies on top.
    if (const auto layer = Flattener::waiting(page)) catchUp(*layer, now);
    buildEach(page.children(), now, [&page](qsizetype at, const Container::Children& made) {
        page.removeChildAt(int(at));
        for (const auto& drawing : made) page.addChildAt(drawing, int(at++));
    });
    _performer.magnifier().takeStill(arriving());
}

void SeekWalk::buildEach(const Container::Children& drawings, double now,
                         const std::function<void(qsizetype, const Container::Children&)>& put) {
    // What is made goes elsewhere, so the drawings stay as they are until each is put in its place.
    qsizetype shift = 0;
    for (qsizetype index = 0; index < drawings.size(); ++index) {
        const auto unbuilt = as<Unbuilt>(drawings[index]);
        if (!unbuilt) continue;
        const Container::Children made = build(*unbuilt, now);
        put(index + shift, made);
        shift += made.size() - 1;
    }
}

std::function<bool(const DisplayObject&)> SeekWalk::arriving() const {
    return [this](const DisplayObject& drawing) {
        return _performer.magnifier().waitsAt(drawing) ||
               std::ranges::any_of(_arriving, [&](const auto& waiting) { return waiting.lock().get() == &drawing; });
    };
}

Container::Children SeekWalk::build(const Unbuilt& unbuilt, double now) {
    Board& board = _performer.board();
    InkActions& ink = _performer.ink();
    // Older strokes are made whole, and only the one that goes on is drawn further.
    InkActions::Stroke goingOn = ink.stroke();
    const auto drawings = make<Sprite>();
    board.makeFor(drawings.get());
    for (const auto& entry : unbuilt.entries) {
        _performer.build(entry, unbuilt, now);
        if (entry.goesOn) goingOn = ink.stroke();
    }
    board.makeFor(nullptr);
    ink.goOnWith(goingOn);
    const Container::Children made = drawings->children();
    drawings->removeChildren();
    return made;
}

Ref<DisplayObject> SeekWalk::arrive(const std::function<Ref<DisplayObject>(Action)>& load) {
    const auto holder = std::make_shared<std::weak_ptr<const DisplayObject>>();
    const auto arrived = std::make_shared<bool>(false);
    const Ref<DisplayObject> shown = load(_arrivals->guard([this, holder, arrived] {
        *arrived = true;
        if (holder->expired()) return;
        received(*holder->lock());
        catchUp();
    }));
    if (*arrived) return nullptr;
    *holder = shown;
    _arriving.push_back(shown);
    return shown;
}

void SeekWalk::notePicture(const Ref<DisplayObject>& picture, const Unbuilt::Entry& made) {
    std::erase_if(_madePictures, [](const auto& known) { return known.first.expired(); });
    _madePictures.emplace_back(picture, made);
}

void SeekWalk::showCharacter(MouseAction& action) {
    // Until its strokes have arrived, the box is not turned into pixels.
    CharacterActions& characters = _performer.characters();
    Magnifier& magnifier = _performer.magnifier();
    const Ref<Container> box = characters.box();
    const auto animator = std::make_shared<std::weak_ptr<const FontDrawer>>();
    const bool waits = characters.show(action, _arrivals->guard([this, box, animator, &characters, &magnifier] {
        if (!box) return catchUp();
        received(*box);
        std::erase_if(_standIns, [&](const auto& standIn) {
            if (standIn.first.lock() != animator->lock()) return false;
            if (const auto shown = standIn.second.lock()) received(*shown);
            return true;
        });
        // A still that waited for it shows it as it was written when the still was taken.
        if (magnifier.waitsFor(*box)) {
            characters.writeOn(magnifier.takenAt());
            magnifier.takeStill(arriving());
            characters.writeOn(_performer.time());
        }
        catchUp();
    }),
                                       _arrivals.get());
    *animator = characters.animator();
    if (waits && box) _arriving.push_back(box);
}

void SeekWalk::keepCharacterInPixels() {
    const Ref<Container> box = _performer.characters().box();
    if (!box || !arriving()(*box)) return;
    Magnifier& magnifier = _performer.magnifier();
    const auto stillAt = magnifier.stillWaitingFor(*box);
    // A flatten took it from the page, to be drawn once its strokes arrive.
    const auto layer = box->parent() ? nullptr : Flattener::waiting(_performer.board().container());
    Flattener::Layer::Work* flattened = nullptr;
    if (layer) {
        const auto found =
            std::ranges::find_if(layer->work(), [&](const auto& work) { return work.drawings.contains(box); });
        if (found != layer->work().end()) flattened = &*found;
    }
    if (!stillAt && !flattened) return;
    // One stand-in serves both, written as far as the still, the earlier, had seen it.
    const Ref<DisplayObject> standIn = standInFor(box, stillAt ? *stillAt : flattened->at);
    if (!standIn) return;
    if (stillAt) magnifier.replace(*box, standIn);
    if (flattened) flattened->drawings[flattened->drawings.indexOf(box)] = standIn;
}

Ref<DisplayObject> SeekWalk::standInFor(const Ref<Container>& box, double at) {
    const auto animator = _performer.characters().handOver(at);
    if (!animator) return nullptr;
    const auto standIn = make<Sprite>();
    // Frozen, it leaves its parent, to which it goes back.
    Container* const parent = box->parent();
    const int index = parent ? parent->getChildIndex(box) : -1;
    if (const auto still = Flattener::freeze(box, _performer.board().size())) standIn->addChild(still);
    if (parent) parent->addChildAt(box, index);
    const auto place = standIn->emplaceChild<Sprite>();
    place->setMatrix(box->matrix());
    place->addChild(animator);
    _arriving.push_back(standIn);
    _standIns.emplace_back(animator, standIn);
    return standIn;
}

void SeekWalk::received(const DisplayObject& drawing) {
    // A drawing that went before its load ended waits no longer, and its place may be taken by a new one.
    std::erase_if(_arriving, [](const auto& waiting) { return waiting.expired(); });
    const auto known =
        std::ranges::find_if(_arriving, [&](const auto& waiting) { return waiting.lock().get() == &drawing; });
    if (known != _arriving.end()) _arriving.erase(known);
}

void SeekWalk::catchUp() {
    // A still may wait for flattened pixels, and they for a still that a flatten took while it waited.
    for (int round = 0; round < 2; ++round) {
        if (const auto layer = Flattener::waiting(_performer.board().container())) catchUp(*layer, _performer.time());
        _performer.magnifier().takeStill(arriving());
    }
}

void SeekWalk::catchUp(Flattener::Layer& layer, double now) {
    for (auto& work : layer.work()) {
        // A GIF shows the frame of the flatten's moment, which is all that the pixels keep of it.
        const auto frozen = std::exchange(_frozenAt, work.at);
        buildEach(Container::Children(work.drawings), now, [&work](qsizetype at, const Container::Children& made) {
            work.drawings.remove(at);
            for (const auto& drawing : made) work.drawings.insert(at++, drawing);
        });
        _frozenAt = frozen;
    }
    layer.catchUp([arriving = arriving()](const Container::Children& drawings) {
        return std::ranges::none_of(drawings, [&](const auto& drawing) { return arriving(*drawing); });
    });
}

}  // namespace melvix::lesson
