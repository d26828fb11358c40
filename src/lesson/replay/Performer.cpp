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
        case Code::ACTION_MOVE_RVIDEO: return _camera.move(action, _walk.walking() ? nullptr : _host, _board.size());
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
    _walk.reach(firstStamp(*action));
    switch (action->action) {
        case Code::ACTION_TEXT:
            if (_walk.drawsOnPage()) return _walk.defer(action);
            // Off the page it is made at once, and typed on as the walk comes to later times, so that a magnifier
            // opened while it typed sees only what it had typed by then.
            return _walk.typeLater(showText(*action), firstStamp(*action));
        case Code::ACTION_LINE:
        case Code::ACTION_RECT:
        case Code::ACTION_CIRCULAR:
            if (_walk.drawsOnPage()) return _walk.defer(action);
            break;
        case Code::ACTION_CACHE:
            if (!_walk.drawsOnPage()) break;
            return _walk.flattenPage();
        case Code::ACTION_IMG:
        case Code::ACTION_VIDEO: return _walk.defer(action);
        case Code::ACTION_CTRLVIDEO: return _walk.controlLater(action);
        case Code::ACTION_CARTOON:
            if (_pictures.repeatsAnimation(*action)) return;
            _walk.defer(action);
            return _pictures.noteAnimation(action->content,
                                           _board.container().getChildAt(-1 + _board.container().numChildren()));
        case Code::ACTION_START_RVIDEO: _camera.start(nullptr); [[fallthrough]];
        case Code::ACTION_MOVE_RVIDEO: return _camera.move(*action, nullptr, _board.size());
        case Code::ACTION_STOP_RVIDEO: return _camera.stop(nullptr);
        case Code::ACTION_REMARK: return _walk.typeLater(_remarks.show(*action), firstStamp(*action));
        case Code::ACTION_CLOSE_REMARK: return _remarks.close();
        case Code::ACTION_NEXCOMMENTPAGE: return _remarks.showReply(action->content);
        case Code::ACTION_MAGNIFIER: return _walk.magnify(*action);
        case Code::CLOSE_ACTION_MAGNIFIER: return _magnifier.closeMagnifier();
        case Code::ACTION_HANZI: return _walk.showCharacter(*action);
        case Code::ACTION_HANZI_TYPE: return _characters.command(*action, true);
        case Code::OPEN_CHINESEFONT: return _characters.openBox();
        case Code::CLOSE_CHINESEFONT: return _characters.closeBox();
    }
    drawOld(*action, age);
}

void Performer::redrawPoints(const Ref<MouseAction>& action, size_t end) {
    if (action->action == Code::ACTION_DRAW && _walk.drawsOnPage()) return _walk.defer(action, end);
    _ink.trace(*action, 0, end);
}

void Performer::endRebuild(double now) {
    _walk.end(now);
    _camera.showAsItStands(_host, _board.size());
}

void Performer::build(const Unbuilt::Entry& entry, double now) {
    MouseAction& action = *entry.action;
    if (action.data) action.data->rewind();
    switch (action.action) {
        case Code::ACTION_DRAW: return _ink.trace(action, 0, entry.end, entry.chalk);
        case Code::ACTION_TEXT: {
            const Ref<VxStepText> text = showText(action);
            text->skipAhead(now - entry.stamp);
            if (_walk.walking()) _walk.typing().note(text, entry.stamp, now);
            return;
        }
        case Code::ACTION_IMG: {
            // A still that waits for the picture shows the GIF's frame of its own time.
            auto gifTime = [this, page = _page, stamp = entry.stamp](const DisplayObject& box, bool done) {
                const bool still = !done && _magnifier.waitsFor(box);
                return this->gifTime(page, stamp, still ? _magnifier.takenAt() : time());
            };
            return _walk.arrive([&](Action done) {
                return _pictures.showPicture(action, std::move(done), _walk.arrivals(), std::move(gifTime));
            });
        }
        case Code::ACTION_CARTOON:
            return _walk.arrive(
                [&](Action done) { return _pictures.showAnimation(action, std::move(done), _walk.arrivals()); });
        case Code::ACTION_VIDEO:
            // Ink flattened over a clip waits for its picture.
            return _walk.arrive([&](Action done) {
                return _videos.showAsPlayed(action, version < since::VIDEOS_WAIT_FOR_PLAY, entry.controls, now,
                                            std::move(done));
            });
        default: return _ink.drawFigure(action);
    }
}

qint64 Performer::gifTime(int page, double stamp, double at) const {
    double played = at - stamp;
    if (const auto away = _away.find(page); away != _away.end()) {
        for (const auto& [left, back] : away->second)
            played -= std::max(0.0, std::min(back, at) - std::max(left, stamp));
    }
    return qint64(std::max(0.0, played));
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
    if (_walk.walking()) _walk.leavePage();
    _pages.store(_page, _board.container().children());
    _away[_page].emplace_back(time(), std::numeric_limits<double>::infinity());
    _page = page;
    if (auto& away = _away[_page]; !away.empty() && std::isinf(away.back().second)) away.back().second = time();
    if (const auto callback = onPageChange) callback();
    clearScreen();
    _board.container().graphics().clear();
    _pages.restore(_page, _board.container());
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

void Performer::dispose() {
    _host = nullptr;
    onPageChange = {};
    for (const auto& drawing : clear()) release(drawing);
    _board.detach();
}

}  // namespace melvix::lesson
