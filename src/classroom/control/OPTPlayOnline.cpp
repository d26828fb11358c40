/*
 * Lays the controls over the board, turns tool presses into actions and hands the server's
 * messages to whatever they concern. Listening starts in the constructor, but `receive` ignores
 * events until `buildUI` has made `_floor`, and again once `dispose` has cleared it. Messages
 * about people, files and votes are handled here, and the rest go to the floor control. Leaving
 * runs through `back2home`, which closes the connection, disposes of this object and opens the
 * home screen; `logo2server` settles the class first.
 */
#include "classroom/control/OPTPlayOnline.h"

#include "classroom/Channel.h"
#include "classroom/board/MelvixPlayerOnline.h"
#include "classroom/control/FileSharing.h"
#include "classroom/control/FloorControl.h"
#include "classroom/control/ToolBar.h"
#include "classroom/tools/Figures.h"
#include "classroom/tools/HanziWriter.h"
#include "lesson/file/ActionCodes.h"
#include "net/media/VxDecorder.h"
#include "net/sdk/TavoSDK2SWF.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/rtmp/NetStatusEvent.h"
#include "shell/controls/CloseBtn.h"
#include "shell/dialogs/VoteWin.h"
#include "shell/keys/MyClipboard.h"
#include "shell/keys/RegisteKeyboard.h"

namespace melvix::classroom {
namespace {

using lesson::ActionCodes;
using net::VxnetEvent;
using shell::RegisteKeyboard;

constexpr double HAND_Y = 142;
constexpr double CLOSE_SCALE = 1.5;
constexpr auto CONNECTION_LOST = "与服务器的连接已断开，请重新进入课堂";

}  // namespace

OPTPlayOnline::OPTPlayOnline(Ref<shell::OnlineData> classData, Ref<MelvixPlayerOnline> board)
    : _classData(std::move(classData)), _board(std::move(board)) {
    net::VxDecorder::me().listenEvent(&OPTPlayOnline::receive, this);
}

void OPTPlayOnline::buildUI() {
    const bool isTouch = application().multitouch;
    _toolBar = emplaceChild<ToolBar>(isTouch, net::Callback<uint32_t>(this, &OPTPlayOnline::useTool));
    _floor = make<FloorControl>(_classData, _board);
    addChild(_floor->widget())->setPosition(realWidth - OnlinePlayerUI::SIZE.width(), HAND_Y);
    // The close button moves the notice of the floor's widget, so `_floor` has to exist by now.
    if (isTouch) buildCloseButton();

    on(Event::ADDED_TO_STAGE, this, &OPTPlayOnline::registerBackKey);
    on(Event::REMOVED_FROM_STAGE, this, [this] {
        RegisteKeyboard::unregiste(RegisteKeyboard::BACK, {this, &OPTPlayOnline::confirmLeaving});
    });
    // If this object is already on the stage, the event has passed and the key has to be
    // registered directly.
    if (stage()) registerBackKey();
    _chordIndex = shell::MyClipboard::addKeyboardEventListener({this, &OPTPlayOnline::toggleToolBar}, "ctrl+x");

    // The answer arrives through `receive` and ends in `updateRoster`, which needs `_files`, so it
    // must not be handled before the next line has run.
    send(cmd::ROSTER, _classData->classID);
    _files = make<FileSharing>(*this, QSizeF(realWidth, realHight), _classData);
    buildVoteWindow();
    // The controls are laid out in `realWidth` by `realHight` and stretched to the stage, each
    // axis by itself: a width of 1000 on a stage of 1500 gives 1.5.
    setScale(shell::MelvixOnline::stageWidth / realWidth, shell::MelvixOnline::stageHeight / realHight);
}

void OPTPlayOnline::buildCloseButton() {
    const auto close = emplaceChild<shell::CloseBtn>();
    close->setScale(CLOSE_SCALE, CLOSE_SCALE);
    close->setX(realWidth - close->width());
    close->on(MouseEvent::CLICK, this, &OPTPlayOnline::confirmLeaving);
    _floor->widget()->shiftNotice(close->width());
}

void OPTPlayOnline::buildVoteWindow() {
    _voteWin = make<shell::VoteWin>();
    _voteWin->setArea({realWidth, realHight});
    _voteWin->okButton({}, [] { send(cmd::VOTE, 1); });
    _voteWin->cancelFun({}, [] { send(cmd::VOTE, 0); });
}

/// The start of a vote carries nothing that tells one vote from another, so a vote lasts its countdown: a start
/// while it lasts, shown, answered or closed, is the same vote again.
void OPTPlayOnline::voteBegins() {
    const qint64 now = Clock::now();
    if (_voteEnds && now < *_voteEnds) return;
    // The end is in milliseconds, widened before the multiplication. With a countdown of 30
    // seconds, a vote begun at 5000 ends at 35000: a start at 34999 is ignored, one at 35000 opens
    // a new vote.
    _voteEnds = now + qint64(shell::VoteWin::VOTE_SECONDS) * 1000;
    _voteWin->add2stage(this);
}

void OPTPlayOnline::registerBackKey() {
    RegisteKeyboard::registe(RegisteKeyboard::BACK, {this, &OPTPlayOnline::confirmLeaving});
}

void OPTPlayOnline::toggleToolBar() {
    _toolBar->setVisible(!_toolBar->visible());
}

void OPTPlayOnline::useTool(uint32_t id) {
    LocalDrawing& drawing = _board->drawing();
    // Recording stops for every press, whatever the tool. It resumes with the last drawing tool
    // when `runTool` returns true, so opening the colours or the file list does not cost the pupil
    // his pen.
    drawing.stopRecord();
    if (runTool(id) && _tooltype != ToolCodes::NO_TOOL) drawing.startRecord(_tooltype);
}

bool OPTPlayOnline::runTool(uint32_t id) {
    switch (id) {
        // Text input and leaving return false, which keeps the drawing stopped while their dialog
        // is open.
        case ActionCodes::ACTION_TEXT: _board->showTextComponent(true); return false;
        case ActionCodes::ACTION_CANCLE: confirmLeaving(); return false;
        case ActionCodes::ACTION_NONE:
            _board->drawing().setShowRecorder(!_board->drawing().showRecorder());
            return true;
        case ActionCodes::ACTION_COLOR_BOARD: _board->showColorBoard(true); return true;
        case ActionCodes::ACTION_START_RVIDEO: toggleCamera(); return true;
        case ToolCodes::TOOL_SHAREFILE: _files->uploadfile(); return true;
        case ToolCodes::TOOL_FILELIST: _files->toggleList(); return true;
        case ToolCodes::TOOL_HANZI_TYPE_STEP: _board->overlays().drawHanziValue(HANZI_STEP, 0, false); return true;
        case ToolCodes::TOOL_HANZI_TYPE_AUTO: _board->overlays().drawHanziValue(HANZI_WHOLE, 0, false); return true;
    }
    const int tool = int(id);
    const bool isDrawingTool = tool == ToolCodes::TOOL_DRAW || tool == ToolCodes::TOOL_GAN ||
                               tool == ToolCodes::TOOL_BOARD || figureCommand(tool);
    // An unknown id leaves `_tooltype` as it was but returns false, so drawing stays stopped until
    // the next press that resumes it.
    isDrawingTool ? void(_tooltype = tool) : debugLog("OPTPlayOnline", "未实现的控制选项");
    return isDrawingTool;
}

void OPTPlayOnline::toggleCamera() {
    CameraStrip& cameras = _board->cameras();
    // The camera is told whether the pupil has the floor. If he gets it later, `FloorControl`
    // draws the open camera again.
    cameras.isMyCameraOpen() ? cameras.drawCloseMyCamera(_floor->isTalking())
                             : cameras.drawMyCamera(_floor->isTalking());
}

void OPTPlayOnline::confirmLeaving() {
    application().msg("您确定要离开课堂吗？", shell::box::QUESTION, guard([this] { back2home(); }));
}

void OPTPlayOnline::back2home() {
    // `dispose` takes this object from its parent, which may hold the last reference; this one
    // keeps it alive to the end of the method.
    const auto self = refOf(this);
    off(VxnetEvent::COMPLETE, this);  // closing the connection sends a last status
    application().closeMsg();
    if (const auto net = connection()) {
        net->unconnect();
        net->dispose();
    }
    application().playComplateOnline();
    dispose();
    application().enterHome();
}

void OPTPlayOnline::logo2server() {
    const auto failed = [this] {
        // A failure leads back to the question, and a yes runs the whole settlement again, as
        // often as the pupil wants.
        application().msg("结算失败，是否重试？", shell::box::QUESTION, guard([this] { logo2server(); }));
    };
    const auto answered = [this, failed](const net::Answer<net::ClassLogoBack>& answer) {
        // Success takes a record, a `ret` of 0 and an empty message together; a 0 that comes with
        // a message counts as a failure.
        answer.record&& answer.record->ret == 0 && answer.record->msg.isEmpty() ? back2home() : failed();
    };
    // Set before the request, so that a connection closing during the settlement does not raise
    // the notice of a lost connection. It stays set through retries.
    _leaving = true;
    application().msg("正在结算...");
    net::TavoSDK2SWF::classroom().logoOff(int32_t(myUid()), int32_t(_classData->classID), {this, answered},
                                          {this, failed});
}

void OPTPlayOnline::receive(const VxnetEvent& event) {
    if (!_floor) return;
    // This stands before the status test so that an error also frees the buttons; after it, a
    // refused command would leave them blocked.
    _floor->calling = false;
    const CommandData data(event.data());
    // It has to leave before the status test, which would read one of its other values as a
    // status.
    if (event.cmdcode() == cmd::VIDEO_STATE) return;  // it has no status
    // A status of 0 or less is an error and goes to the decoder, so the handlers below see
    // successful messages only.
    if (data.status() <= 0) return net::VxDecorder::Error(data.status());

    switch (event.cmdcode()) {
        case cmd::STATUS: return connectionStatus(data.text(1));
        case cmd::JOIN: return someoneJoined(data.id(1), data.id(2));
        case cmd::LEFT: return someoneLeft(data.id(1), data.id(2), data.text(3));
        case cmd::CLASS_STARTS: return classStarts(data.id(1), data.text(2));
        case cmd::PARTICIPANTS_ADDED:
            if (data.id(1) == _classData->classID) addParticipants(data.at(2).toList());
            return;
        case cmd::PARTICIPANT: return updateParticipant(data.at(1));
        case cmd::ROSTER: return updateRoster(data.at(1).toList());
        case cmd::FILE_PUBLISHED: return _files->filePublished(data);
        case cmd::VOTE_BEGINS: return voteBegins();
        default: _floor->receive(event.cmdcode(), data);
    }
}

/// Nothing of the class goes on without its connection. Leaving closes it too, and that needs no word.
void OPTPlayOnline::connectionStatus(const QString& code) {
    if (_leaving || (code != NetStatusEvent::CONNECT_CLOSED && code != NetStatusEvent::CONNECT_FAILED)) return;
    // A second closing status finds this set and does not open another box.
    _leaving = true;
    const auto leave = guard([this] { back2home(); });
    // The same action is passed twice, so the pupil leaves whichever of the two ways the box is
    // closed.
    application().msg(CONNECTION_LOST, shell::box::NOTICE, leave, leave);
}

void OPTPlayOnline::someoneJoined(uint32_t uid, uint32_t people) {
    // The pupil's own arrival is skipped, its head count included. For others the message brings
    // no name, so their details are asked for and come back to `updateParticipant`.
    if (uid == myUid()) return;
    _classData->numberPeople = people;
    send(cmd::PARTICIPANT, uid);
}

void OPTPlayOnline::someoneLeft(uint32_t uid, uint32_t people, const QString& stream) {
    _classData->delStu(uid);
    // The class is over for the pupil when he or the teacher leaves. `back2home` disposes of this
    // object, so nothing may follow it here.
    if (uid == myUid() || uid == _classData->teacherID) return back2home();
    _classData->numberPeople = people;
    // Somebody may leave while speaking, so his stream and his pointer are ended here without
    // waiting for `TALK_ENDED`.
    closeStream(stream);
    _board->overlays().stopSomebody(uid);
}

void OPTPlayOnline::classStarts(uint32_t people, const QString& stream) {
    application().msg("开始授课！");
    _classData->setTime(0);
    _classData->numberPeople = people;
    _classData->radio = stream;
    _board->cameras().play(stream);
}

void OPTPlayOnline::addParticipants(const QVariantList& participants) {
    for (const QVariant& participant : participants) {
        const QVariantMap fields = participant.toMap();
        // These entries bring just the uid, the name and the stream; the other fields keep their
        // defaults until a `PARTICIPANT` or `ROSTER` message fills them.
        _classData->addStu(make<shell::StudentData>(shell::StudentData{.uid = fields["uid"].toUInt(),
                                                                       .uname = fields["nickName"].toString(),
                                                                       .radio = fields["radio"].toString()}));
    }
}

void OPTPlayOnline::updateParticipant(const QVariant& participant) {
    if (participant.isNull()) return;
    const QVariantMap fields = participant.toMap();
    // A known pupil's record is changed in place, so whoever holds it sees the new values.
    auto record = _classData->getStu(fields["uid"].toUInt());
    if (!record) record = make<shell::StudentData>();
    const int duty = fields["duty"].toInt();
    record->uid = fields["uid"].toUInt();
    // Group 0 is in the list either way: a duty of 3 gives {0, 3}, a duty of 0 gives {0}.
    record->group = duty != 0 ? QList{0, duty} : QList{duty};
    record->request = fields["request"].toInt();
    record->uname = fields["nickName"].toString();
    record->radio = fields["radio"].toString();
    _classData->addStu(record);
}

void OPTPlayOnline::updateRoster(const QVariantList& participants) {
    for (const QVariant& participant : participants) updateParticipant(participant);
    // The records have to be up to date first, since the file list takes its names from them and
    // the cameras are given the same roster.
    _files->renameUploaders();
    _board->cameras().getAllStudentReady(*_classData);
}

void OPTPlayOnline::dispose() {
    const auto self = refOf(this);
    removeFromParent();
    cancelCallbacks();
    // The key listener is held by the clipboard and not by the display tree, so removing this
    // object from its parent would not end it.
    shell::MyClipboard::removeKeyboardEventListener(std::exchange(_chordIndex, -1));
    if (const auto bar = std::exchange(_toolBar, nullptr)) bar->dispose();
    // The field is emptied before the widget is disposed of, so an event that arrives meanwhile
    // already stops at the first test in `receive`.
    if (const auto floor = std::exchange(_floor, nullptr)) floor->widget()->dispose();
    _files = nullptr;
    _voteWin = nullptr;
    removeChildren();
}

}  // namespace melvix::classroom
