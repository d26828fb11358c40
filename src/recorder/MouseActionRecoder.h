#pragma once

#include "platform/core/Result.h"
#include "recorder/MouseActionRecoderEvent.h"
#include "recorder/boards/RemarkBoard.h"
#include "recorder/pictures/PictureTool.h"
#include "recorder/pictures/VideoTool.h"
#include "recorder/tools/PointerInput.h"
#include "recorder/tools/TextTool.h"

namespace melvix::recorder {

/// Turns a teacher's work on a container into the records of a lesson, and those into a lesson file.
///
/// The host gives it the board parts, calls `setup` and `start`, chooses the tool through `workMode`, and in the end
/// takes the file. Whatever changes the surface first finishes a gesture that is under way. An operation whose board
/// was never given does nothing. It sends the events of `MouseActionRecoderEvent`. Always made by `make`.
class MouseActionRecoder : public EventDispatcher, public RecorderSettings, public RecorderFields {
public:
    /// `w` and `h` are the size of the pixels into which a surface is flattened.
    MouseActionRecoder(Ref<Container> container, Ref<IGetTimer> getTimer, uint32_t ishomework = NORMOR, int w = 1024,
                       int h = 768);

    /// The recording area has the stage's size unless given another.
    void setup(Stage& stg, int playerWidth = 0, int playerHeight = 0);
    /// Throws before `setup`, and while it is recording.
    void start();
    void stop();
    bool isRecording() const { return _isRecording; }
    /// Forgets the recording. It is not used afterwards.
    void dispose();

    const Ref<Container>& container() const { return _surfaces.page(); }
    void setContainer(Ref<Container> container);
    const Ref<IGetTimer>& timer() const { return _recording.clock(); }
    const lesson::ActionList& mouseActions() const { return *_recording.actions(); }
    const lesson::ActionList& actions() const { return mouseActions(); }
    /// For the host to show.
    const Ref<panelkit_old::VxText>& inputText() const { return _inputText; }

    /// The lesson file of all that has been recorded so far.
    QByteArray getData() const;
    /// Writes it. A failure is also shown to the teacher, and leaves an earlier file as it was.
    Result<> save(const QString& path) const;

    // Tools

    const Ref<DisplayObject>& teachGun() const { return _input.pointerPicture; }
    void setTeachGun(Ref<DisplayObject> pointer) { _input.pointerPicture = std::move(pointer); }
    void setupBanca(Ref<BitmapData> eraser);
    /// Presses within its bounds are not recorded while it shows.
    void add2mouseEnable(const Ref<DisplayObject>& display) { _input.addShield(display); }
    void remove2mouseEnable(const Ref<DisplayObject>& display) { _input.removeShield(display); }

    // The current surface, or the layer `cont`

    /// The nearest stage point at which it takes drawings.
    QPointF checkPoint(double posx, double posy, const Container* cont = nullptr) const;
    bool outofcontainer(double posx, double posy, const Container* cont = nullptr) const;
    /// From the layer to the stage.
    double stageX(double x, const Container* cont = nullptr) const { return layer(cont).localToGlobal({x, 0}).x(); }
    double stageY(double y, const Container* cont = nullptr) const { return layer(cont).localToGlobal({0, y}).y(); }
    /// From the stage to the layer.
    double realstageX(double x, const Container* cont = nullptr) const { return layer(cont).globalToLocal({x, 0}).x(); }
    double realstageY(double y, const Container* cont = nullptr) const { return layer(cont).globalToLocal({0, y}).y(); }
    Ref<DisplayObject> realaddChild(Ref<DisplayObject> child) {
        return _surfaces.realContainer().addChild(std::move(child));
    }
    void realremoveChild(const Ref<DisplayObject>& child);

    /// Flattens it, so that the eraser can wipe what it shows.
    void cacheContent();
    /// Flattens it and wipes it all.
    void cleanBoard();
    void clearAll();
    /// Records a turn to `page`. Exchanging the drawings is the host's business, as is calling `updatePageText`.
    void addPageAction(uint32_t value, uint32_t page = 0);

    // The blackboard. Its picture must be a child of the sprite, whose own drawing is cleared when it opens.

    const Ref<Sprite>& blackBorad() const { return _surfaces.black.picture; }
    void setBlackBorad(Ref<Sprite> board);
    const Ref<InteractiveObject>& blackBoardCloseBtn() const { return _surfaces.black.closeButton; }
    void setBlackBoardCloseBtn(Ref<InteractiveObject> button);
    const Ref<Sprite>& blackBoradContainer() const { return _surfaces.black.layer; }
    bool blackOpened() const { return _surfaces.black.isOpen(); }
    void showBlackBorad();
    /// Discards its drawings.
    void closeBlackBorad();
    void resizeBlackboard(uint32_t w, uint32_t h) { _surfaces.black.resize(w, h); }
    void reposBlackboard(int px, int py) { _surfaces.black.setPosition(QPointF(px, py)); }
    QPointF getBlackboardPos() const { return _surfaces.black.position(); }
    /// The size of its handles, and the left, right, top and bottom margins of a drag.
    void resizeBlackboardControl(int w, int h, int rectLEx = 32, int rectREx = 0, int rectUEx = 0, int rectDEx = 0);
    void flushBlackBoardControls() { _surfaces.black.placeHandles(); }

    // The whiteboard, which keeps its drawings while it is closed

    const Ref<Sprite>& whiteBoard() const { return _surfaces.white.picture; }
    void setWhiteBoard(Ref<Sprite> board) { _surfaces.white.picture = std::move(board); }
    const Ref<InteractiveObject>& whiteBoardCloseBtn() const { return _surfaces.white.closeButton; }
    void setWhiteBoardCloseBtn(Ref<InteractiveObject> button);
    const Ref<Sprite>& whiteBoardContainer() const { return _surfaces.white.layer; }
    void openWhiteBoard();
    void closeWhiteBoard();
    void resizeWhiteboard(uint32_t w, uint32_t h) { _surfaces.white.resize(w, h); }

    // Remarks and texts

    void setRemarkBorad(Ref<Sprite> board) { _remark.setBoard(std::move(board)); }
    /// It shows where the next press in the remark mode lands. Colours are -1 for none.
    void showRemark(const QString& title = {}, const QString& text = {}, bool showStep = false,
                    int32_t fontcolor = 0x666666, int32_t bgcolor = -1, int32_t border = -1, int size = 14,
                    int posX = 0, int posY = 0);
    void closeRemark() { _remark.close(); }
    /// In the style `MouseAction::textFormat`, at the pointer unless it is plain and given a `pos` on the current
    /// layer. A `callBack` stays for later texts.
    void addText(const QString& text = {}, lesson::TextBox textRectType = lesson::TextBox::Plain,
                 std::optional<QPointF> pos = std::nullopt, TextTool::Placed callBack = {});
    /// Places what did not fit on the page before.
    void updatePageText();

    // Pictures, animations and videos, each only in its work mode

    /// Asks for a file, starting in the folder `url`.
    void addImage(const QString& url = {}) { _pictures.choosePicture(url); }
    /// A file within the application's folder.
    void addImgFile(const QString& url = {}) { _pictures.openPicture(url); }
    void addSWF() { _pictures.chooseAnimation(); }
    /// A clip for the next press to place. `vpath` is its media server, or empty for a file on the web.
    Ref<lesson::MyVideo> addVideo(const QString& vname, const QString& vpath = {}, int w = 320, int h = 240,
                                  int vid = -1);
    Ref<lesson::MyVideo> addWebVideo(const QString& vname, const QString& vpath = {}, int w = 320, int h = 240,
                                     int vid = -1);
    void addMyVideo(const Ref<lesson::MyVideo>& myvideo, bool isWed = false) { _videos.prepare(myvideo, isWed); }
    void addMyVideoCtrl(int vid, uint32_t type, const QString& cont = {}) { _videos.control(vid, type, cont); }

    // What the host shows by itself, and is only recorded here

    void startRVideo(int px, int py, int w = 320, int h = 240);
    void moveRVideo(int px, int py, int w = 320, int h = 240);
    void stopRVideo();
    /// These and the rest are stamped a second early.
    void addHanzi(const QString& hanzi, int posx, int posy, int32_t borderColor, int id = 0, bool autoSound = false,
                  const QString& path = {}, const QString& type = {});
    void addHanziType(int type, int id = 0);
    void openChineseBox() { _recording.addEarly(MouseAction::OPEN_CHINESEFONT); }
    void closeChineseBox() { _recording.addEarly(MouseAction::CLOSE_CHINESEFONT); }
    void addPause() { _recording.addEarly(MouseAction::ACTION_PAUSE); }
    void addEnd();

private:
    const Container& layer(const Container* cont) const { return cont ? *cont : _surfaces.realContainer(); }
    /// Records `code` after the gesture that is under way.
    MouseAction& addAfterGesture(uint32_t code);
    void placeCamera(uint32_t code, QPoint at, QSize size);
    void takeCloseButton(BoardPane& board, Ref<InteractiveObject> button, void (MouseActionRecoder::*close)(),
                         EventType<Event> closed);
    void press(QPointF stagePoint);

    Recording _recording;
    Surfaces _surfaces;
    RemarkBoard _remark{_recording, _surfaces};
    TextTool _texts{_recording, _surfaces, *this};
    PictureTool _pictures{_recording, _surfaces, *this};
    VideoTool _videos{_recording, _surfaces};
    PointerInput _input;
    Ref<panelkit_old::VxText> _inputText;
    uint32_t _isHomework;
    bool _isRecording = false;
};

}  // namespace melvix::recorder
