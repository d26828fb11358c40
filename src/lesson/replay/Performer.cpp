#include "lesson/replay/Performer.h"

#include "lesson/TextPlacement.h"
#include "lesson/file/Versions.h"
#include "lesson/props/ChineseFontBox.h"
#include "platform/display/MovieClip.h"

namespace melvix::lesson {
namespace {

using Code = ActionCodes;

constexpr int RECORDED_CAMERA = 1;

void release(const Ref<DisplayObject>& drawing) {
    if (const auto clip = as<MyVideo>(drawing)) clip->dispose();
    if (const auto box = as<ChineseFontBox>(drawing)) box->dispose();
    if (const auto widget = as<panelkit_core::Widget>(drawing)) widget->unsetup();
}

}  // namespace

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
        case Code::ACTION_VIDEO: return _videos.show(action, version < since::VIDEOS_WAIT_FOR_PLAY);
        case Code::ACTION_CTRLVIDEO: return _videos.control(action);
        case Code::ACTION_START_RVIDEO:
            if (_host) _host->startRVideo(RECORDED_CAMERA);
            [[fallthrough]];
        case Code::ACTION_MOVE_RVIDEO: return placeCamera(action);
        case Code::ACTION_STOP_RVIDEO:
            if (_host) _host->stopRVideo(RECORDED_CAMERA);
            return;
        case Code::ACTION_HANZI_TYPE: return _characters.command(action);
        case Code::OPEN_CHINESEFONT: return _characters.openBox();
        case Code::CLOSE_CHINESEFONT: return _characters.closeBox();
        case Code::ACTION_REMARK: return _remarks.show(action);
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

bool Performer::needsLoad(const MouseAction& action) const {
    return action.action == Code::ACTION_IMG || action.action == Code::ACTION_HANZI ||
           (action.action == Code::ACTION_CARTOON && !_pictures.repeatsAnimation(action));
}

void Performer::load(MouseAction& action, Action done) {
    switch (action.action) {
        case Code::ACTION_IMG: return _pictures.showPicture(action, std::move(done));
        case Code::ACTION_CARTOON: return _pictures.showAnimation(action, std::move(done));
        case Code::ACTION_HANZI: return _characters.show(action, std::move(done));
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

void Performer::placeCamera(MouseAction& action) const {
    const QSize size{action.readShort(), action.readShort()};
    const QPoint at = action.pathPoint();
    if (_host)
        _host->moveRVideo(at.x(), at.y(), size.width(), size.height(), _board.size().width(), _board.size().height());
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
    _pages.store(_page, _board.container().children());
    _page = page;
    if (const auto callback = onPageChange) callback();
    clearScreen();
    _board.container().graphics().clear();
    _pages.restore(_page, _board.container());
}

void Performer::showDeckPage(int page) const {
    if (MovieClip* deck = _host ? _host->ppt() : nullptr) deck->gotoAndStop(page);
}

void Performer::clearScreen() const {
    _host ? _host->clearScreen() : _board.container().removeChildren();
}

Container::Children Performer::clear() {
    _magnifier.closeMagnifier();
    _characters.removeAnimator();
    _pictures.forgetAnimation();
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
