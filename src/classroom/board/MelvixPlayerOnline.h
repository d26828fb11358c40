#pragma once

#include "classroom/board/CameraStrip.h"
#include "classroom/board/LocalDrawing.h"
#include "classroom/board/Overlays.h"
#include "classroom/board/PageHistories.h"
#include "net/media/VxnetEvent.h"
#include "shell/facade/ScreenMakers.h"

namespace melvix::classroom {

class BoardDeck;
class ColorBoard;
class TextCommentUI;

/// The board of a live class. It shows the slides and all that the class draws on them, and takes the pupil's own
/// drawing. Everything in it is laid out in the class's board units.
class MelvixPlayerOnline : public shell::ClassBoard {
public:
    /// Starts loading the slides, and asks for the history of the record's page.
    explicit MelvixPlayerOnline(Ref<shell::OnlineData> classdata);

    BoardLayers& layers() { return _layers; }
    Overlays& overlays() { return _overlays; }
    CameraStrip& cameras() { return _cameras; }
    LocalDrawing& drawing() { return _drawing; }

    /// The dialogs lie in the board's parent, above the controls.
    void showColorBoard(bool show);
    void showTextComponent(bool show);

    /// The camera tiles stay on top.
    void insertChild(Ref<DisplayObject> child, int index) override;
    void removeMe() { removeFromParent(); }
    void dispose() override;

    /// Stage units to a board unit, known once the board is on the stage.
    double scalePX = 1;
    double scalePY = 1;

protected:
    void created() override;

private:
    void fitToStage();
    QPointF uprightScale() const;
    void pageShown(PageKey page);

    void receive(const net::VxnetEvent& event);
    void perform(uint32_t code, const CommandData& data);
    void someoneLeft(uint32_t uid);
    void drawVideoValueInit(int page, int vid, int time, int status);

    void placeDialog(DisplayObject& dialog) const;
    void showDialog(const Ref<DisplayObject>& dialog, bool show);
    void onColorComplete();
    void onTextComplete();

    Ref<shell::OnlineData> _onlineData;
    BoardLayers _layers;
    Overlays _overlays{*this, _layers, _onlineData};
    CameraStrip _cameras{*this, _layers, _onlineData};
    LocalDrawing _drawing{*this, _layers, _overlays, _onlineData};
    BoardPainter _painter{_layers, _overlays, BoardPainter::Pace::AsDrawn};
    PageHistories _histories{_layers, _overlays, _painter};
    Ref<BoardDeck> _deck;
    Ref<ColorBoard> _colorBoard;
    Ref<TextCommentUI> _textComponent;
};

}  // namespace melvix::classroom
