#include "lesson/replay/Performer.h"

#include "lesson/TextPlacement.h"
#include "lesson/file/Versions.h"
#include "lesson/props/ChineseFontBox.h"
#include "platform/display/MovieClip.h"

namespace melvix::lesson {
namespace {

using Code = ActionCodes;

double firstStamp(const MouseAction& action) {
    return action.timeList.empty() ? 0 : action.timeList.front();
}

void release(const Ref<DisplayObject>& drawing) {
    if (const auto clip = as<MyVideo>(drawing)) clip->dispose();
    if (const auto box = as<ChineseFontBox>(drawing)) box->dispose();
    if (const auto widget = as<panelkit_core::Widget>(drawing)) widget->unsetup();
}

}  // namespace

Performer::Performer(Ref<Sprite> container, IMelvix* host) : _board(std::move(container)), _host(host) {
    _characters.now = [this] { return time(); };
}

void Performer::setProps(const BoardProps& props) {
    _ink.takeTools(props);
    if (props.blackBorad) _board.setBlackboard(props.blackBorad);
    if (props.whiteBorad) _board.setWhiteboard(props.whiteBorad);
    if (props.chineseFontBox) _characters.setBox(props.chineseFontBox);
    if (props.remarkBorad) _remarks.setCard(props.remarkBorad);
}

void Performer::perform(MouseAction& action) {
    switch (action.action) {
        case Code::ACTION_NEXT:
        case Code::ACTION_PREV:
            if (turnPage(action)) showDeckPage(_page + 1);
            return;
        case Code::ACTION_TEXT: showText(action); return;
        case Code::ACTION_VIDEO: _videos.show(action, version < since::VIDEOS_WAIT_FOR_PLAY); return;
        case Code::ACTION_CTRLVIDEO: return _videos.control(action);
        case Code::ACTION_START_RVIDEO: _camera.start(_host); [[fallthrough]];
        case Code::ACTION_MOVE_RVIDEO: return _camera.move(action, _rebuilding ? nullptr : _host, _board.size());
        case Code::ACTION_STOP_RVIDEO: return _camera.stop(_host);
        case Code::ACTION_HANZI_TYPE: return _characters.command(action);
        case Code::OPEN_CHINESEFONT: return _characters.openBox();
        case Code::CLOSE_CHINESEFONT: return _characters.closeBox();
        case Code::ACTION_REMARK: _remarks.show(action); return;
        case Code::ACTION_CLOSE_REMARK: return _remarks.close();
        case Code::ACTION_NEXCOMMENTPAGE: return _remarks.showReply(action.content);
        case Code::ACTION_MAGNIFIER: return _magnifier.showMagnifier(action);
        case Code::CLOSE_ACTION_MAGNIFIER: return _magnifier.closeMagnifier();
        default: return drawOld(action, 0);
    }
}

void Performer::drawOld(MouseAction& action, double age) {
    switch (action.action) {
        case Code::ACTION_NEXT:
        case Code::ACTION_PREV: turnPage(action); return;
        case Code::ACTION_TEXT: return showText(action)->skipAhead(age);
        case Code::ACTION_LINE:
        case Code::ACTION_RECT:
        case Code::ACTION_CIRCULAR: return _ink.drawFigure(action);
        case Code::ACTION_OPEN_BLACK: return _board.openBlackboard(action);
        case Code::ACTION_UP_BLACK: return _board.placeBlackboard(action);
        case Code::ACTION_CLOSE_BLACK: return _board.closeBlackboard();
        case Code::ACTION_OPEN_WHITEBOARD: return _board.openWhiteboard();
        case Code::ACTION_CLOSE_WHITEBOARD: return _board.closeWhiteboard();
        case Code::ACTION_CLEAR_ALL: return _board.clearSurface();
        case Code::ACTION_CACHE: return _board.flatten();
        case Code::ACTION_BANCA_CLEAN: return Flattener::wipeAll(_board.surface());
    }
}

void Performer::redraw(const Ref<MouseAction>& action, double age) {
    _walkedTo = firstStamp(*action);
    switch (action->action) {
        case Code::ACTION_TEXT:
            if (drawsOnPage()) return defer(action);
            // Off the page it is made at once, and typed on as the walk comes to later times, so that a magnifier
            // opened while it typed sees only what it had typed by then.
            return typeLater(showText(*action), firstStamp(*action));
        case Code::ACTION_LINE:
        case Code::ACTION_RECT:
        case Code::ACTION_CIRCULAR:
            if (drawsOnPage()) return defer(action);
            break;
        case Code::ACTION_CACHE:
            if (!drawsOnPage()) break;
            _characters.writeOn(_walkedTo);
            freezeShown();
            _magnifier.flattened(_board.container());
            return _board.flattenLater();
        case Code::ACTION_IMG:
        case Code::ACTION_VIDEO: return defer(action);
        case Code::ACTION_CTRLVIDEO: return controlLater(action);
        case Code::ACTION_CARTOON:
            if (_pictures.repeatsAnimation(*action)) return;
            defer(action);
            return _pictures.noteAnimation(action->content,
                                           _board.container().getChildAt(-1 + _board.container().numChildren()));
        case Code::ACTION_START_RVIDEO: _camera.start(nullptr); [[fallthrough]];
        case Code::ACTION_MOVE_RVIDEO: return _camera.move(*action, nullptr, _board.size());
        case Code::ACTION_STOP_RVIDEO: return _camera.stop(nullptr);
        case Code::ACTION_REMARK: return typeLater(_remarks.show(*action), firstStamp(*action));
        case Code::ACTION_CLOSE_REMARK: return _remarks.close();
        case Code::ACTION_NEXCOMMENTPAGE: return _remarks.showReply(action->content);
        case Code::ACTION_MAGNIFIER:
            if (_magnifier.shown()) return;
            // The still shows the page as it stood, so the page is made up to here, and the deck turned to it.
            buildPage(firstStamp(*action));
            _characters.writeOn(firstStamp(*action));
            showDeckPage(_page + 1);
            return _magnifier.showMagnifierLater(*action, arriving());
        case Code::CLOSE_ACTION_MAGNIFIER: return _magnifier.closeMagnifier();
        case Code::ACTION_HANZI: return showCharacter(*action);
        case Code::ACTION_HANZI_TYPE: return _characters.command(*action, true);
        case Code::OPEN_CHINESEFONT: return _characters.openBox();
        case Code::CLOSE_CHINESEFONT: return _characters.closeBox();
    }
    drawOld(*action, age);
}

void Performer::redrawPoints(const Ref<MouseAction>& action, size_t end) {
    if (action->action == Code::ACTION_DRAW && drawsOnPage()) return defer(action, end);
    _ink.trace(*action, 0, end);
}

void Performer::defer(const Ref<MouseAction>& action, size_t end) {
    Sprite& page = _board.container();
    auto unbuilt = as<Unbuilt>(page.getChildAt(page.numChildren() - 1));
    if (!unbuilt) unbuilt = page.emplaceChild<Unbuilt>();
    const bool goesOn = end > 0 && end < action->mousePath.size() / 2 * 2;
    unbuilt->entries.push_back({action, firstStamp(*action), end, _board.blackboardOpen(), goesOn});
}

void Performer::freezeShown() {
    Sprite& page = _board.container();
    for (int index = 0; index < page.numChildren(); ++index) {
        const auto drawing = page.getChildAt(index);
        if (as<Unbuilt>(drawing) || as<Flattener::Layer>(drawing) || arriving()(*drawing)) continue;
        page.removeChildAt(index);
        if (const auto still = Flattener::freeze(drawing, _board.size()))
            page.addChildAt(still, index);
        else
            --index;
    }
}

void Performer::controlLater(const Ref<MouseAction>& control) {
    _videos.control(*control);
    const int id = VideoActions::idOf(*control);
    forEachClipShown([&](Unbuilt::Entry& clip, int clipId) {
        if (clipId == id) clip.controls.push_back(control);
    });
}

void Performer::forEachClipShown(const std::function<void(Unbuilt::Entry&, int)>& visit) {
    for (const auto& drawing : _board.container().children()) {
        const auto unbuilt = as<Unbuilt>(drawing);
        if (!unbuilt) continue;
        for (auto& entry : unbuilt->entries) {
            if (entry.action->action == Code::ACTION_VIDEO) visit(entry, VideoActions::idOf(*entry.action));
        }
    }
}

void Performer::endRebuild(double now) {
    _rebuilding = false;
    _characters.writeOn(now);
    buildPage(now);
    _typing.clear();
    _camera.showAsItStands(_host, _board.size());
}

void Performer::typeLater(const Ref<VxStepText>& text, double stamp) {
    if (!text) return;
    // The remark board types each remark in the same field, from its own start.
    std::erase_if(_typing, [&](const Typing& typing) { return typing.text.lock() == text; });
    _typing.push_back({text, stamp, stamp});
}

void Performer::typeOn(double now) {
    for (auto& [typing, stamp, typedTo] : _typing) {
        // In whole characters from the text's start, as its clock would count them.
        const auto text = typing.lock();
        const double step = text ? std::max(1U, text->speed) : 1;
        if (text) text->skipAhead((std::floor((now - stamp) / step) - std::floor((typedTo - stamp) / step)) * step);
        typedTo = now;
    }
}

void Performer::buildPage(double now) {
    typeOn(now);
    Sprite& page = _board.container();
    // The pixels first, because the stroke that goes on lies on top.
    if (const auto layer = Flattener::waiting(page)) catchUp(*layer, now);
    for (int index = 0; index < page.numChildren(); ++index) {
        const auto unbuilt = as<Unbuilt>(page.getChildAt(index));
        if (!unbuilt) continue;
        const Container::Children made = build(*unbuilt, now);
        page.removeChildAt(index);
        for (const auto& drawing : made) page.addChildAt(drawing, index++);
        --index;
    }
    _magnifier.takeStill(arriving());
}

std::function<bool(const DisplayObject&)> Performer::arriving() const {
    return [this](const DisplayObject& drawing) {
        return _magnifier.waitsAt(drawing) ||
               std::ranges::any_of(_arriving, [&](const auto& waiting) { return waiting.lock().get() == &drawing; });
    };
}

Container::Children Performer::build(const Unbuilt& unbuilt, double now) {
    // Older strokes are made whole, and only the one that goes on is drawn further.
    InkActions::Stroke goingOn = _ink.stroke();
    const auto drawings = make<Sprite>();
    _board.makeFor(drawings.get());
    for (const auto& entry : unbuilt.entries) {
        build(entry, now);
        if (entry.goesOn) goingOn = _ink.stroke();
        // The last animation is the one that this stood for.
        if (entry.action->action == Code::ACTION_CARTOON && _pictures.standsFor(unbuilt, entry.action->content))
            _pictures.noteAnimation(entry.action->content, drawings->getChildAt(drawings->numChildren() - 1));
    }
    _board.makeFor(nullptr);
    _ink.goOnWith(goingOn);
    const Container::Children made = drawings->children();
    drawings->removeChildren();
    return made;
}

void Performer::build(const Unbuilt::Entry& entry, double now) {
    MouseAction& action = *entry.action;
    if (action.data) action.data->rewind();
    switch (action.action) {
        case Code::ACTION_DRAW: return _ink.trace(action, 0, entry.end, entry.chalk);
        case Code::ACTION_TEXT: {
            const Ref<VxStepText> text = showText(action);
            text->skipAhead(now - entry.stamp);
            if (_rebuilding) _typing.push_back({text, entry.stamp, now});
            return;
        }
        case Code::ACTION_IMG: {
            // A still that waits for the picture shows the GIF's frame of its own time.
            auto gifTime = [this, page = _page, stamp = entry.stamp](const DisplayObject& box, bool done) {
                const bool still = !done && _magnifier.waitsFor(box);
                return this->gifTime(page, stamp, still ? _magnifier.takenAt() : time());
            };
            return arrive([&](Action done) {
                return _pictures.showPicture(action, std::move(done), _arrivals.get(), std::move(gifTime));
            });
        }
        case Code::ACTION_CARTOON:
            return arrive(
                [&](Action done) { return _pictures.showAnimation(action, std::move(done), _arrivals.get()); });
        case Code::ACTION_VIDEO:
            // Ink flattened over a clip waits for its picture.
            return arrive([&](Action done) {
                return _videos.showAsPlayed(action, version < since::VIDEOS_WAIT_FOR_PLAY, entry.controls, now,
                                            std::move(done));
            });
        default: return _ink.drawFigure(action);
    }
}

void Performer::arrive(const std::function<Ref<DisplayObject>(Action)>& load) {
    const auto holder = std::make_shared<std::weak_ptr<const DisplayObject>>();
    const auto arrived = std::make_shared<bool>(false);
    const Ref<DisplayObject> shown = load(_arrivals->guard([this, holder, arrived] {
        *arrived = true;
        if (holder->expired()) return;
        received(*holder->lock());
        catchUp();
    }));
    if (*arrived) return;
    *holder = shown;
    _arriving.push_back(shown);
}

void Performer::showCharacter(MouseAction& action) {
    // Until its strokes have arrived, the box is not turned into pixels.
    const Ref<Container> box = _characters.box();
    const bool waits = _characters.show(action, _arrivals->guard([this, box] {
        if (!box) return catchUp();
        received(*box);
        // A still that waited for it shows it as it was written when the still was taken.
        if (_magnifier.waitsFor(*box)) {
            _characters.writeOn(_magnifier.takenAt());
            _magnifier.takeStill(arriving());
            _characters.writeOn(time());
        }
        catchUp();
    }),
                                        _arrivals.get());
    if (waits && box) _arriving.push_back(box);
}

qint64 Performer::gifTime(int page, double stamp, double at) const {
    double played = at - stamp;
    if (const auto away = _away.find(page); away != _away.end()) {
        for (const auto& [left, back] : away->second)
            played -= std::max(0.0, std::min(back, at) - std::max(left, stamp));
    }
    return qint64(std::max(0.0, played));
}

void Performer::received(const DisplayObject& drawing) {
    // A drawing that went before its load ended waits no longer, and its place may be taken by a new one.
    std::erase_if(_arriving, [](const auto& waiting) { return waiting.expired(); });
    const auto known =
        std::ranges::find_if(_arriving, [&](const auto& waiting) { return waiting.lock().get() == &drawing; });
    if (known != _arriving.end()) _arriving.erase(known);
}

void Performer::catchUp() {
    // A still may wait for flattened pixels, and they for a still that a flatten took while it waited.
    for (int round = 0; round < 2; ++round) {
        if (const auto layer = Flattener::waiting(_board.container())) catchUp(*layer, time());
        _magnifier.takeStill(arriving());
    }
}

void Performer::catchUp(Flattener::Layer& layer, double now) {
    for (auto& work : layer.work()) {
        for (qsizetype index = 0; index < work.drawings.size(); ++index) {
            const auto unbuilt = as<Unbuilt>(work.drawings[index]);
            if (!unbuilt) continue;
            const Container::Children made = build(*unbuilt, now);
            work.drawings.remove(index);
            for (const auto& drawing : made) work.drawings.insert(index++, drawing);
            --index;
        }
    }
    layer.catchUp([arriving = arriving()](const Container::Children& drawings) {
        return std::ranges::none_of(drawings, [&](const auto& drawing) { return arriving(*drawing); });
    });
}

bool Performer::needsLoad(const MouseAction& action) const {
    return action.action == Code::ACTION_IMG || action.action == Code::ACTION_HANZI ||
           (action.action == Code::ACTION_CARTOON && !_pictures.repeatsAnimation(action));
}

void Performer::load(MouseAction& action, Action done) {
    switch (action.action) {
        case Code::ACTION_IMG: _pictures.showPicture(action, std::move(done)); return;
        case Code::ACTION_CARTOON: _pictures.showAnimation(action, std::move(done)); return;
        case Code::ACTION_HANZI: _characters.show(action, std::move(done)); return;
    }
}

void Performer::abandonLoad() {
    _pictures.abandonLoad();
    _characters.abandonLoad();
}

void Performer::still(bool stilled) {
    _videos.still(stilled);
    _pictures.still(stilled);
    _characters.still(stilled);
}

Ref<VxStepText> Performer::showText(MouseAction& action) {
    const TextBox box = version >= since::TEXT_BOXES && action.data ? TextBox(action.readByte()) : TextBox::Plain;
    action.readTextFormat();
    TextStyle style = MouseAction::textFormat;
    style.typewriter = style.typewriter && typesTexts;
    auto text = makeBoardText(action.content, style);
    drawTextBackGround(box, text, action.pathPoint(), _board.surface());
    return text;
}

bool Performer::turnPage(const MouseAction& action) {
    const int step = action.action == Code::ACTION_NEXT ? 1 : -1;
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
    if (_rebuilding) {
        forEachClipShown(
            [this](Unbuilt::Entry& clip, int id) { clip.controls.push_back(VideoActions::pauseAt(id, _walkedTo)); });
    }
    _pages.store(_page, _board.container().children());
    _away[_page].emplace_back(time(), std::numeric_limits<double>::infinity());
    _page = page;
    if (auto& away = _away[_page]; !away.empty() && std::isinf(away.back().second)) away.back().second = time();
    if (const auto callback = onPageChange) callback();
    clearScreen();
    _board.container().graphics().clear();
    _pages.restore(_page, _board.container());
    if (!_rebuilding) buildPage(time());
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

Container::Children Performer::clear() {
    _magnifier.reset();
    _characters.removeAnimator();
    _pictures.forgetAnimation();
    _arrivals = make<Arrivals>();
    _arriving.clear();
    _away.clear();
    _typing.clear();
    _camera.putAway();
    _page = 0;
    return _board.reset() + _pages.takeAll();
}

void Performer::dispose() {
    _host = nullptr;
    onPageChange = {};
    for (const auto& drawing : clear()) release(drawing);
    _board.detach();
}

}  // namespace melvix::lesson
