/*
 * Ties the parts of an online class together: network commands come in through `receive`, which
 * reports failures, feeds a history under way, or hands live commands to `perform`. From there
 * they go to the painter, the layers, the overlays or the cameras. A page that is shown comes back
 * through `pageShown`, which moves the slide deck and asks for that page's history. The pupil's
 * own input takes the opposite way, from the dialogs into `_drawing`. `created` has to run before
 * commands or pages arrive, as it makes the deck and starts listening.
 */
#include "classroom/board/MelvixPlayerOnline.h"

#include "classroom/Channel.h"
#include "classroom/PeerLimits.h"
#include "classroom/board/BoardDeck.h"
#include "classroom/dialogs/ColorBoard.h"
#include "classroom/dialogs/TextCommentUI.h"
#include "classroom/panes/CameraVideo.h"
#include "lesson/file/MouseAction.h"
#include "net/media/VxDecorder.h"
#include "platform/core/EventLoop.h"

namespace melvix::classroom {
namespace {

constexpr QSize USUAL_SIZE(920, 600);
constexpr int DIALOG_LIFT = 80;

// A side of zero or less counts as not given and takes the usual one, so a width of 0 becomes 920;
// anything larger than the bound is cut to it.
int boardSide(int side, int usual) {
    return side > 0 ? std::min(side, peer_limits::MAX_BOARD_SIDE) : usual;
}

RemarkBorad::Reply replyOf(const QVariant& value) {
    return value.isNull() ? RemarkBorad::Reply() : value.toMap();
}

}  // namespace

// Corrects the board's sides in the class data itself, which is shared, so that whoever reads them
// later gets usable values. They are at least 1 from here on, and `fitToStage` divides by them.
MelvixPlayerOnline::MelvixPlayerOnline(Ref<shell::OnlineData> classdata)
    : _onlineData(std::move(classdata)),
      _layers(
          _onlineData, [this](PageKey page) { pageShown(page); }, [this](PageKey page) { _histories.forget(page); }) {
    _onlineData->bwidth = boardSide(_onlineData->bwidth, USUAL_SIZE.width());
    _onlineData->bheight = boardSide(_onlineData->bheight, USUAL_SIZE.height());
    realWidth = USUAL_SIZE.width();
    realHight = USUAL_SIZE.height();
}

void MelvixPlayerOnline::created() {
    on(Event::ADDED_TO_STAGE, this, &MelvixPlayerOnline::fitToStage);
    net::VxDecorder::me().listenEvent(&MelvixPlayerOnline::receive, this);
    // Made before the layers are added, because `pageShown` uses the deck as soon as a slide page
    // shows.
    _deck = make<BoardDeck>(*this, _onlineData);
    _layers.addTo(*this);
    // Before the history says so, because it decides what the next page turn means.
    if (_onlineData->isOpenWB) _layers.drawWhiteboard(true);
}

void MelvixPlayerOnline::fitToStage() {
    // Runs once: being added to a stage again does not fit the board anew.
    off(Event::ADDED_TO_STAGE, this);
    // A board of 1840 by 1200 shown at 920 by 600 gets a scale of 0.5 each way. The overlays are
    // then scaled by 2, so that on an upright stage they keep their own size whatever the board's
    // units.
    scalePX = realWidth / _onlineData->bwidth;
    scalePY = realHight / _onlineData->bheight;
    setScale(scalePX, scalePY);
    _overlays.setScale({uprightScale().x() / scalePX, uprightScale().y() / scalePY});
}

/// Undoes the stretching of the portrait stage over a device that is held sideways.
QPointF MelvixPlayerOnline::uprightScale() const {
    // At 920 by 600 this gives about 1.53 across and 0.65 down.
    return application().isLandscape() ? QPointF(realWidth / realHight, realHight / realWidth) : QPointF(1, 1);
}

void MelvixPlayerOnline::pageShown(PageKey page) {
    if (page.kind == PageKey::SLIDE) _deck->changePPTpage(page.page);
    // Asked for on boards as well as slides, since each kind of page has a history of its own.
    _histories.request(page);
}

void MelvixPlayerOnline::insertChild(Ref<DisplayObject> child, int index) {
    ClassBoard::insertChild(std::move(child), index);
    // Whatever has just been added may lie above the cameras, so they are brought to the top
    // again.
    _cameras.raiseTiles();
}

void MelvixPlayerOnline::receive(const net::VxnetEvent& event) {
    const uint32_t code = event.cmdcode();
    const CommandData data(event.data());
    // Its fields from 0 on are the state itself, so it has to be taken out before the status is
    // looked at.
    if (code == cmd::VIDEO_STATE) return drawVideoValueInit(data.whole(0), data.whole(1), data.whole(2), data.whole(3));
    if (data.status() <= 0) {
        // A refused history has to be reported to `_histories` too, which otherwise would go on
        // waiting for its commands.
        if (code == cmd::HISTORY) _histories.failed();
        return net::VxDecorder::Error(data.status());
    }
    if (code == cmd::HISTORY_BEGINS) return _histories.begin({data.whole(1), data.whole(2)});
    if (code == cmd::HISTORY) return _histories.answered();
    // What the pupil sends comes back, and is on the board already.
    if (_histories.getRecord() ? _histories.replay(code, data) : data.author() != myUid()) perform(code, data);
}

// Ink goes to the layer that is drawn on now and pointers to the slide page; the rest is chosen by
// code. A code without a case is ignored.
void MelvixPlayerOnline::perform(uint32_t code, const CommandData& data) {
    if (BoardPainter::draws(code)) return _painter.paint(code, data, _layers.realContent());
    if (BoardPainter::points(code)) return _painter.paint(code, data, _layers.content());
    switch (code) {
        case cmd::PAGE_TURN: return _layers.changePage(data.whole(2));
        case cmd::BLACKBOARD: return _layers.drawBlackboard(data.flag(2), data.point(3));
        case cmd::BLACKBOARD_MOVED: return _layers.upBlackboard(data.point(2));
        case cmd::WHITEBOARD:
            // In a history, an opening counts only if the class data says that the whiteboard is
            // open. Closings pass, and so does every live command.
            if (data.flag(2) && _histories.getRecord() && !_onlineData->isOpenWB) return;
            return _layers.drawWhiteboard(data.flag(2));
        case cmd::HANZI:
            return _overlays.drawHanzi(_painter.newToolShower(data.author()), data.text(2), data.point(3),
                                       data.whole(6));
        case cmd::HANZI_CONTROL: return _overlays.drawHanziValue(data.whole(2), data.whole(3));
        case cmd::HANZI_PANEL: return _overlays.openHanziComponent(data.flag(2));
        case cmd::REMARK_OPENED:
            return _overlays.openRemark(data.text(4), data.text(5), data.point(2), replyOf(data.at(6)));
        case cmd::REMARK_REPLY: return _overlays.openReply(replyOf(data.at(2)));
        case cmd::REMARK_CLOSED: return _overlays.closeRemark();
        case cmd::CAMERA_SHOWN: return _cameras.drawCamera(data.text(2), data.point(3), {data.whole(5), data.whole(6)});
        case cmd::CAMERA_CLOSED: return void(_cameras.drawCloseCamera(data.text(2)));
        case cmd::JOIN:
            if (data.author() == _onlineData->teacherID) application().showMsg("老师进入教室！");
            return;
        case cmd::LEFT: return someoneLeft(data.author());
    }
}

void MelvixPlayerOnline::someoneLeft(uint32_t uid) {
    // Done before the roster is asked, so that an unfinished gesture ends even for someone who is
    // not on it.
    _painter.deltoolshower(uid);
    if (uid == _onlineData->teacherID) application().showMsg("老师离开教室！");
    const auto member = _onlineData->getStu(uid);
    if (!member || member->radio.isEmpty()) return;
    // Null when the member had no tile open; otherwise the video is let go once its tile has left
    // the board.
    if (const auto tile = _cameras.drawCloseCamera(member->radio)) tile->video()->unsetup();
}

// Looks for the video on the surface now drawn on, if its page is the one shown, and then on that
// page's slide. The time is set before the state, so that it plays or stops at the right place. A
// video on another page is always paused: with page 3 shown, a state for page 2 at time 40 seeks
// to 40 and pauses, whatever `status` says.
void MelvixPlayerOnline::drawVideoValueInit(int page, int vid, int time, int status) {
    const QString name = ToolShower::videoName(vid);
    const bool isShown = page == _layers.page();
    auto video = isShown ? rendererNamed(_layers.realContent(), name) : nullptr;
    if (const auto slide = _layers.surfaceOf({page, PageKey::SLIDE}); slide && !video) {
        video = rendererNamed(*slide, name);
    }
    if (!video) return;
    video->drawVideoValue(ToolCodes::TOOL_VIDEO_SEEK, QString::number(time));
    video->drawVideoValue(isShown ? status : ToolCodes::TOOL_VIDEO_PAUSE);
}

// The dialog is made and placed when first shown, then kept, so that its choices survive closing.
// Hiding one that was never shown does nothing.
void MelvixPlayerOnline::showColorBoard(bool show) {
    if (show && !_colorBoard) {
        placeDialog(*(_colorBoard = make<ColorBoard>()));
        _colorBoard->on(Event::SELECT, this, &MelvixPlayerOnline::onColorComplete);
    }
    showDialog(_colorBoard, show);
}

void MelvixPlayerOnline::showTextComponent(bool show) {
    if (show && !_textComponent) {
        placeDialog(*(_textComponent = make<TextCommentUI>()));
        _textComponent->on(Event::COMPLETE, this, &MelvixPlayerOnline::onTextComplete);
    }
    showDialog(_textComponent, show);
}

/// In the middle of the stage, a little above. Held sideways, the stretched stage has upright units of its own.
void MelvixPlayerOnline::placeDialog(DisplayObject& dialog) const {
    const QPointF scale = uprightScale();
    const QSizeF design(dialog.width(), dialog.height());
    dialog.setScale(scale.x(), scale.y());
    // Upright at 920 by 600, a dialog of 300 by 200 lands 310 to the right of the board's corner
    // and 120 below it: half of 400 is 200, less the lift of 80.
    dialog.setPosition(x() + panelkit_core::halved(realWidth - design.width() * scale.x()),
                       y() + panelkit_core::halved(realHight - design.height() * scale.y()) - DIALOG_LIFT);
}

// Dialogs are children of the board's parent, beside the board, so that the board's scale does not
// apply to them. Without a parent there is nowhere to show them.
void MelvixPlayerOnline::showDialog(const Ref<DisplayObject>& dialog, bool show) {
    if (!dialog || !parent()) return;
    show ? parent()->addChild(dialog)->setVisible(true) : parent()->removeChild(dialog);
}

void MelvixPlayerOnline::onColorComplete() {
    _drawing.setPen({int(_colorBoard->border()), _colorBoard->color(), _colorBoard->Alpha()});
}

void MelvixPlayerOnline::onTextComplete() {
    LocalDrawing::parameters.fontSize = lesson::MouseAction::textFormat.size;
    LocalDrawing::parameters.fontColor = lesson::MouseAction::textFormat.color;
    const QPointF click = _textComponent->pos();
    // `placeText` takes board units, so the dialog's position is divided by the scale: 400 at a
    // scale of 0.5 becomes 800.
    _drawing.placeText(_textComponent->text(), {click.x() / scalePX, click.y() / scalePY});
}

void MelvixPlayerOnline::dispose() {
    // Leaving the parent may drop the last reference to the board, so this one keeps it alive
    // until the end.
    const auto self = refOf(this);
    cancelCallbacks();
    // Ends a press under way while the layers still exist, because finishing a gesture may still
    // send its last points.
    _drawing.stopRecord();
    removeMe();
    if (const auto dialog = std::exchange(_colorBoard, nullptr)) dialog->dispose();
    if (const auto dialog = std::exchange(_textComponent, nullptr)) dialog->dispose();
    _deck->dispose();
    _histories.end();
    _painter.clear();
    _cameras.dispose();
    _overlays.dispose();
    _layers.dispose();
    // The allocator keeps in its heap what the ink of a whole class leaves there, for the rest of the run.
    EventLoop::giveMemoryBack();
}

}  // namespace melvix::classroom
