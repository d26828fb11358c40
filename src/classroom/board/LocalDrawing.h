#pragma once

#include "classroom/board/BoardLayers.h"
#include "classroom/tools/ToolRecorder.h"
#include "platform/core/Timer.h"

namespace melvix::classroom {

class Overlays;

/// The pupil's own drawing. It always shows here, and goes to the class while the pupil has the floor.
class LocalDrawing : public Object {
public:
    struct Parameters {
        int fontSize = 20;
        Rgb fontColor = 0;
        int lineSize = 2;
        Rgb lineColor = 0x0000FF;
        int drawDelay = 10;
    };
    /// They carry over from one class to the next.
    static Parameters parameters;

    LocalDrawing(const Container& board, BoardLayers& layers, Overlays& overlays, Ref<shell::OnlineData> onlineData);

    /// From now on a press on the stage draws with that tool, unless the drawings are hidden.
    void startRecord(int type);
    void stopRecord();

    bool showRecorder() const { return _recordShowed; }
    void setShowRecorder(bool show);

    void setPen(const Pen& pen);
    /// `place` is in board units.
    void placeText(const QString& text, QPointF place);

private:
    bool hasFloor() const { return _onlineData->permission == shell::OnlineData::TALKING; }
    void toggleBlackboard();
    void onMouseDown(const MouseEvent& event);
    /// Samples every 10 ms while pressed, until the release.
    void startTimer();
    void onTimer();
    void stopTimer();
    void onMouseMove();
    void onMouseUp();
    void sendBegin();
    void sendPoints(std::optional<QPoint> last);
    void sendFigure();

    const Container& _board;
    BoardLayers& _layers;
    Overlays& _overlays;
    Ref<shell::OnlineData> _onlineData;
    int _tooltype = ToolCodes::NO_TOOL;
    double _baseAlpha = 1;
    bool _recordShowed = true;

    Ref<ToolRecorder> _recorder;  ///< during a press
    DrawingSurface _surface;
    Timer _timer;
    qint64 _lastTime = 0;
    Object _armed;     ///< owns the listener for presses
    Object _pressing;  ///< and those for the release
};

}  // namespace melvix::classroom
