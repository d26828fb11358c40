/*
 * Holds what the screens share: the content container, the server connection, the message box, the
 * wait mask and the tooltip. Other code reaches it through me(), which answers once a facade has
 * been constructed. The message box and the mask are made on first use and then reused, so msg()
 * sets the text, labels and actions again for each message. The classroom is put together from the
 * makers handed in and taken down by playComplateOnline().
 */
#include "shell/facade/MelvixOnline.h"

#include "net/media/VxDecorder.h"
#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"
#include "shell/dialogs/AlertWin.h"
#include "shell/dialogs/TipBox.h"
#include "shell/dialogs/VoteWin.h"
#include "shell/dialogs/WaitMask.h"
#include "shell/keys/MyClipboard.h"
#include "shell/keys/RegisteKeyboard.h"
#include "shell/records/UserData.h"

namespace melvix::shell {
namespace {

MelvixOnline* instance = nullptr;

}  // namespace

MelvixOnline::MelvixOnline(Stage& stage, Ref<Container> content, ScreenMakers makers)
    : _stage(stage), _content(std::move(content)), _makers(std::move(makers)), _tip(make<TipBox>()) {
    MyClipboard::setStage(&stage);
    RegisteKeyboard::setStage(&stage);
    net::VxDecorder::setErrorReporter(guard([this](const QString& text) { showMsg(text); }));
    // The latest facade constructed becomes the one that me() returns.
    instance = this;
}

MelvixOnline::~MelvixOnline() {
    closeOnline();
    // An older facade that ends does not clear the entry of a newer one.
    if (instance == this) instance = nullptr;
}

MelvixOnline& MelvixOnline::me() {
    if (!instance) throw Error("Not an instance");
    return *instance;
}

void MelvixOnline::keepProportions(DisplayObject& window) const {
    // The two scales are reciprocal: on a stage of 750 by 1250 in landscape they are 0.6 and about
    // 1.67, which makes up for the stage being stretched over the turned screen. Upright, both are
    // 1.
    const double across = isLandscape() ? double(stageWidth) / stageHeight : 1;
    window.setScale(across, 1 / across);
}

Ref<DisplayObject> MelvixOnline::removeChild(const Ref<DisplayObject>& child) {
    // The copy keeps the child alive through the removal, even when the argument refers to a
    // reference that the removal clears.
    auto removed = child;
    _content->removeChild(removed);
    return removed;
}

void MelvixOnline::enterPlayOnline(const Ref<OnlineData>& classRecord) {
    // Both makers are checked before anything is added, so a failure leaves no half-built
    // classroom.
    if (!_makers.classBoard || !_makers.classController) throw Error("[MelvixOnline] no classroom was handed in");

    const auto board = _replayerOnlie = _makers.classBoard(classRecord);
    board->realWidth = stageWidth;
    board->realHight = stageHeight;
    board->setPosition(0, 0);
    _content->addChild(board);
    // The controller lies above the board, and its UI is built only once it has been added.
    _content->addChild(_makers.classController(classRecord, board))->buildUI();
}

void MelvixOnline::playComplateOnline() {
    // The field is emptied before the board is taken down, so a second call, even one made during
    // the removal, finds nothing to do.
    const auto board = std::exchange(_replayerOnlie, nullptr);
    if (!board) return;
    removeChild(board);
    board->dispose();
}

void MelvixOnline::reloadOnline() {
    // Starting again would throw away a connection that a slow link may be about to make.
    if (_netOnline && _netOnline->connecting()) return;
    // The old connection is disposed of before its replacement is made.
    closeOnline();
    const UserData& user = UserData::me();
    _netOnline = make<net::VxServerNet>(net::VxDecorder::me());
    _netOnline->connect(onlineMedia, QString::number(user.uid), QString("0"), QString("0"), user.uname, QString("13"));
}

void MelvixOnline::closeOnline() {
    // The reference stays after this, so `_netOnline` being set does not mean that the connection
    // is usable.
    if (_netOnline) _netOnline->dispose();
}

void MelvixOnline::msg(const QString& text, int type, Action onOk, Action onCancel, const QString& okLabel,
                       const QString& cancelLabel) {
    debugLog("MelvixOnline", "message: " + text);
    if (!_messageWindow) makeMessageWindow();
    _messageWindow->setMsg(text);
    _messageWindow->setType(type);
    _messageWindow->okButton(okLabel, std::move(onOk));
    _messageWindow->cancelFun(cancelLabel, std::move(onCancel));
    // The scale must be set before add2stage(), because VoteWin works out its room and its
    // position from it.
    keepProportions(*_messageWindow);
    _messageWindow->add2stage(_content.get());
}

void MelvixOnline::makeMessageWindow() {
    // Touch devices get VoteWin. As msg() gives it a text before showing it, it acts there as a
    // message box and does not count down.
    _messageWindow = multitouch ? Ref<MessageWindow>(make<VoteWin>()) : make<AlertWin>();
    _messageWindow->setTitle("提示");
    const RegisteKeyboard::KeyCallback cancel{this, &MelvixOnline::cancelMsg};
    // Back cancels the message only while the box is on the stage; leaving the stage gives the key
    // up again, however the box was closed.
    _messageWindow->on(Event::ADDED_TO_STAGE, this,
                       [cancel] { RegisteKeyboard::registe(RegisteKeyboard::BACK, cancel); });
    _messageWindow->on(Event::REMOVED_FROM_STAGE, this,
                       [cancel] { RegisteKeyboard::unregiste(RegisteKeyboard::BACK, cancel); });
}

void MelvixOnline::cancelMsg() {
    _messageWindow->getSuperCancelFun()();
}

void MelvixOnline::closeMsg() {
    if (_messageWindow) _messageWindow->removeMe();
}

void MelvixOnline::maskMsg(const std::optional<QString>& text, int autoClose) {
    // No text means hide, which is harmless before the first mask; an empty text still shows the
    // mask.
    if (!text) return _mask ? _mask->hide() : void();
    if (!_mask) {
        _mask = make<WaitMask>(stageWidth, stageHeight);
        // The mask has hidden itself by now, so listeners of MASK_TIMED_OUT may put up a new one.
        _mask->on(Event::CLOSE, this, [this] {
            showMsg("操作超时");
            dispatch(MASK_TIMED_OUT);
        });
    }
    // Goes on the stage itself and not into `_content`, where the classroom and the message box
    // are.
    _mask->show(_stage, *text, autoClose);
}

void MelvixOnline::showTip(const QString& title, const QString& text, uint32_t width) {
    // Tooltips follow a pointer, so on a touch device the call does nothing.
    if (!multitouch) _stage.addChild(_tip)->setTipMsg(title, text, width);
}

void MelvixOnline::closeTip() {
    _tip->close();
}

}  // namespace melvix::shell
