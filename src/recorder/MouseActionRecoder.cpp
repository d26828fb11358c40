/*
 * Records what a teacher does on a page as a list of `MouseAction` records, and carries out the
 * same change on screen. Pointer input arrives through `_input`, which passes presses back to
 * `press`, where `workMode` picks the tool; the other public methods add their records directly or
 * through a tool. `_recording` and `_surfaces` are shared by these parts, so the order of records
 * follows the order of calls. `setup` must come before `start`, and `getData` encodes the actions
 * gathered so far.
 */
#include "recorder/MouseActionRecoder.h"

#include "lesson/file/LessonEncoder.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/io/Files.h"
#include "shell/controls/Control.h"

namespace melvix::recorder {
namespace {

constexpr QPointF BLACKBOARD_AT_SETUP(260, 36);
constexpr QPointF BLACKBOARD_GIVEN_LATER(360, 36);

Ref<panelkit_old::VxText> makeInputText() {
    constexpr int32_t BACKGROUND = 0x666666;
    constexpr double FONT_SIZE = 18;
    auto input = make<panelkit_old::VxText>(QString(), 0, BACKGROUND, -1, FONT_SIZE);
    input->setName("inputText");
    input->setMultiline(true);
    input->setSize(600, 400);
    input->setType(panelkit_old::VxText::TYPE_INPUT);
    return input;
}

}  // namespace

MouseActionRecoder::MouseActionRecoder(Ref<Container> container, Ref<IGetTimer> getTimer, uint32_t ishomework, int w,
                                       int h)
    : _recording(std::move(getTimer)),
      _surfaces(std::move(container), *this, {w, h}),
      _input(_recording, _surfaces, *this, [this](QPointF point) { press(point); }),
      _inputText(makeInputText()),
      _isHomework(ishomework) {
    workMode = ACTION_AUTO;
    // A change of the blackboard is recorded with the board's state first, and then announced to
    // listeners.
    _surfaces.black.on(Event::CHANGE, this, [this] {
        _surfaces.black.describeIn(_recording.add(MouseAction::ACTION_UP_BLACK));
        dispatch(MouseActionRecoderEvent::BLACKBOARD_UP);
    });
}

void MouseActionRecoder::setup(Stage& stg, int playerWidth, int playerHeight) {
    _surfaces.setStage(stg);
    // A player size of zero or less falls back to the stage's own size, separately for width and
    // height.
    realStageWidth = playerWidth > 0 ? playerWidth : stg.stageWidth();
    realStageHeight = playerHeight > 0 ? playerHeight : stg.stageHeight();
    // Nothing shows, but the whole area takes presses.
    if (const auto page = as<Sprite>(container()))
        page->graphics().clear().beginFill(0, 0).drawRect(0, 0, realStageWidth, realStageHeight).endFill();
    _surfaces.black.fitAt(BLACKBOARD_AT_SETUP);
}

void MouseActionRecoder::start() {
    // Both checks come before the flag is set, so a refused call leaves the state as it was.
    if (_isRecording) throw Error("[MouseActionRecoder] Recorder is already start.");
    if (!_surfaces.stage()) throw Error("[MouseActionRecoder] start needs setup first.");
    _isRecording = true;
    _input.start(*_surfaces.stage());
}

void MouseActionRecoder::stop() {
    _isRecording = false;
    _input.stop();
}

// Input is stopped first, so that no gesture goes on while the parts behind it are taken down. The
// action list is emptied at the end, so a lesson has to be saved before this call.
void MouseActionRecoder::dispose() {
    stop();
    _input.removeShields();
    _surfaces.black.endDrag();
    _surfaces.black.restoreColors();
    for (Object* listener : std::array<Object*, 4>{this, &_surfaces.black, &_pictures, &_videos})
        listener->cancelCallbacks();
    // The callback may hold references to objects of the caller, and clearing it lets them go.
    _texts.onPlaced = {};
    _recording.dropPending();
    _recording.actions()->clear();
}

void MouseActionRecoder::setContainer(Ref<Container> container) {
    // The gesture is finished while the old page is still in place.
    _input.finishGesture();
    _surfaces.setPage(std::move(container));
}

QByteArray MouseActionRecoder::getData() const {
    // Without an application the lesson is encoded with an empty path and class id 0.
    const shell::ITeachApplication* application = shell::Control::APP;
    return lesson::encodeLesson({.swfPath = application ? application->swfPath() : QString(),
                                 .classid = application ? application->classId() : 0,
                                 .isHomework = _isHomework,
                                 .actions = _recording.actions(),
                                 .width = double(realStageWidth),
                                 .height = double(realStageHeight),
                                 .slyd_tavo = slyd_tavo});
}

Result<> MouseActionRecoder::save(const QString& path) const {
    // A failure is both reported and returned, so the caller can react to it without reporting it
    // again.
    auto written = writeFile(path, getData());
    if (!written) report("无法保存课程文件");
    return written;
}

void MouseActionRecoder::press(QPointF stagePoint) {
    // A mode that has no case here ignores the press.
    switch (workMode) {
        case MouseAction::ACTION_REMARK: return _remark.press(stagePoint);
        case MouseAction::ACTION_IMG: return _pictures.pressForPicture(stagePoint);
        case MouseAction::ACTION_CARTOON: return _pictures.pressForAnimation(stagePoint);
        case MouseAction::ACTION_VIDEO: return _videos.press(stagePoint);
        // The press that ends video control also leaves that mode, so pending work is dropped once
        // and not at each later press.
        case MouseAction::ACTION_CTRLVIDEO: _recording.dropPending(); workMode = MouseAction::ACTION_CANCLE;
    }
}

void MouseActionRecoder::setupBanca(Ref<BitmapData> eraser) {
    // Null takes the eraser picture away.
    _input.eraserPicture = eraser ? make<Bitmap>(std::move(eraser)) : nullptr;
}

QPointF MouseActionRecoder::checkPoint(double posx, double posy, const Container* cont) const {
    return _surfaces.clamp({posx, posy}, cont);
}

bool MouseActionRecoder::outofcontainer(double posx, double posy, const Container* cont) const {
    return _surfaces.isOutside({posx, posy}, cont);
}

void MouseActionRecoder::realremoveChild(const Ref<DisplayObject>& child) {
    // The child may sit in any of these containers, so the removal is tried on each of them.
    blackBoradContainer()->removeChild(child);
    whiteBoardContainer()->removeChild(child);
    container()->removeChild(child);
}

// Finishing the gesture first puts whatever it still records before the new action. The record is
// returned so that callers can fill in its details.
MouseAction& MouseActionRecoder::addAfterGesture(uint32_t code) {
    _input.finishGesture();
    return _recording.add(code);
}

void MouseActionRecoder::cacheContent() {
    addAfterGesture(MouseAction::ACTION_CACHE);
    _surfaces.realCache();
}

// This leaves two records, the caching and then the cleaning, in the order in which the page
// itself is changed.
void MouseActionRecoder::cleanBoard() {
    cacheContent();
    _recording.add(MouseAction::ACTION_BANCA_CLEAN);
    lesson::Flattener::wipeAll(_surfaces.realContainer());
}

void MouseActionRecoder::clearAll() {
    addAfterGesture(MouseAction::ACTION_CLEAR_ALL);
    _surfaces.clearDisplayContainer();
}

void MouseActionRecoder::addPageAction(uint32_t value, uint32_t page) {
    // The same page number goes into the record and into the text tool, so texts that continue
    // later agree with the recorded page.
    addAfterGesture(value).beloneFrame = _texts.page = page;
    _recording.dropPending();
}

// Serves both boards. The old button is released first, so it no longer closes the board; a null
// button leaves the board without one.
void MouseActionRecoder::takeCloseButton(BoardPane& board, Ref<InteractiveObject> button,
                                         void (MouseActionRecoder::*close)(), EventType<Event> closed) {
    if (board.closeButton) board.closeButton->off(this);
    board.closeButton = std::move(button);
    if (!board.closeButton) return;
    // The board is closed before the event goes out, so listeners find it already closed and its
    // record already added.
    board.closeButton->on(MouseEvent::CLICK, this, [this, close, closed] {
        (this->*close)();
        dispatch(closed);
    });
}

void MouseActionRecoder::setBlackBorad(Ref<Sprite> board) {
    // The picture has to be set before fitting, since the fit is meant for the new board.
    _surfaces.black.picture = std::move(board);
    _surfaces.black.fitAt(BLACKBOARD_GIVEN_LATER);
}

void MouseActionRecoder::setBlackBoardCloseBtn(Ref<InteractiveObject> button) {
    takeCloseButton(_surfaces.black, std::move(button), &MouseActionRecoder::closeBlackBorad,
                    MouseActionRecoderEvent::BLACKBOARD_CLOSE);
}

void MouseActionRecoder::showBlackBorad() {
    if (!blackBorad()) return;
    // The record takes its place in the list before the board opens, but is described afterwards,
    // so that it holds the state of the opened board. Without a blackboard nothing is recorded.
    MouseAction& record = addAfterGesture(MouseAction::ACTION_OPEN_BLACK);
    _surfaces.black.open(*container());
    _surfaces.black.describeIn(record);
}

void MouseActionRecoder::closeBlackBorad() {
    if (!blackBorad()) return;
    addAfterGesture(MouseAction::ACTION_CLOSE_BLACK);
    _surfaces.black.close();
}

void MouseActionRecoder::resizeBlackboardControl(int w, int h, int rectLEx, int rectREx, int rectUEx, int rectDEx) {
    // The last four values change order on the way: 1, 2, 3, 4 are passed on as 1, 3, 2, 4.
    _surfaces.black.resizeHandles({w, h}, {rectLEx, rectUEx, rectREx, rectDEx});
}

void MouseActionRecoder::setWhiteBoardCloseBtn(Ref<InteractiveObject> button) {
    takeCloseButton(_surfaces.white, std::move(button), &MouseActionRecoder::closeWhiteBoard,
                    MouseActionRecoderEvent::WHITEBOARD_CLOSE);
}

void MouseActionRecoder::openWhiteBoard() {
    if (!whiteBoard()) return;
    addAfterGesture(MouseAction::ACTION_OPEN_WHITEBOARD);
    // The container is moved to the board's position plus the margin on both axes before it is
    // shown, so it does not appear at an old place.
    whiteBoardContainer()->setPosition(whiteBoard()->position() + QPointF(1, 1) * Surfaces::WHITEBOARD_MARGIN);
    _surfaces.white.showIn(*container());
}

void MouseActionRecoder::closeWhiteBoard() {
    if (!whiteBoard()) return;
    addAfterGesture(MouseAction::ACTION_CLOSE_WHITEBOARD);
    _surfaces.white.hide();
}

void MouseActionRecoder::showRemark(const QString& title, const QString& text, bool showStep, int32_t fontcolor,
                                    int32_t bgcolor, int32_t border, int size, int posX, int posY) {
    _remark.show({title, text, showStep, fontcolor, bgcolor, border, size, {posX, posY}});
}

void MouseActionRecoder::addText(const QString& text, lesson::TextBox textRectType, std::optional<QPointF> pos,
                                 TextTool::Placed callBack) {
    // Holds a reference to this object until the call ends, in case a callback run inside drops
    // the last other one.
    const auto self = refOf(this);
    // Without a new callback the one from an earlier call stays in use.
    if (callBack) _texts.onPlaced = std::move(callBack);
    _input.finishGesture();
    _texts.add(text, textRectType, pos);
}

void MouseActionRecoder::updatePageText() {
    const auto self = refOf(this);
    _texts.continueOnPage();
}

Ref<lesson::MyVideo> MouseActionRecoder::addVideo(const QString& vname, const QString& vpath, int w, int h, int vid) {
    // The final argument is what sets this apart from `addWebVideo`, which passes true.
    return _videos.create(vname, vpath, {w, h}, vid, false);
}

Ref<lesson::MyVideo> MouseActionRecoder::addWebVideo(const QString& vname, const QString& vpath, int w, int h,
                                                     int vid) {
    return _videos.create(vname, vpath, {w, h}, vid, true);
}

// Starting and moving share one layout: the position as a path point, then width and height as
// shorts. Without a timer nothing is recorded.
void MouseActionRecoder::placeCamera(uint32_t code, QPoint at, QSize size) {
    if (!timer()) return;
    MouseAction& record = _recording.add(code);
    record.addPath(at.x(), at.y());
    record.writeShort(size.width());
    record.writeShort(size.height());
}

void MouseActionRecoder::startRVideo(int px, int py, int w, int h) {
    placeCamera(MouseAction::ACTION_START_RVIDEO, {px, py}, {w, h});
}

void MouseActionRecoder::moveRVideo(int px, int py, int w, int h) {
    placeCamera(MouseAction::ACTION_MOVE_RVIDEO, {px, py}, {w, h});
}

void MouseActionRecoder::stopRVideo() {
    if (timer()) _recording.add(MouseAction::ACTION_STOP_RVIDEO);
}

void MouseActionRecoder::addHanzi(const QString& hanzi, int posx, int posy, int32_t borderColor, int id, bool autoSound,
                                  const QString& path, const QString& type) {
    // The order of the writes is the record's layout, so a change here must be matched wherever
    // the record is read.
    MouseAction& record = _recording.addEarly(MouseAction::ACTION_HANZI);
    record.content = hanzi;
    record.addPath(posx, posy);
    record.writeShort(id);
    record.writeInt(borderColor);
    // This byte says whether two strings follow: with 0 the record ends here, with 1 the path and
    // type come next.
    record.writeByte(autoSound);
    if (!autoSound) return;
    record.writeUTF(path);
    record.writeUTF(type);
}

void MouseActionRecoder::addHanziType(int type, int id) {
    MouseAction& record = _recording.addEarly(MouseAction::ACTION_HANZI_TYPE);
    // The id is written before the type, the reverse of the parameter order.
    record.writeShort(id);
    record.writeShort(type);
}

void MouseActionRecoder::addEnd() {
    // A gesture still running is closed first, so that its records do not land behind the end
    // mark.
    _input.finishGesture();
    _recording.addEarly(MouseAction::ACTION_END);
}

}  // namespace melvix::recorder
