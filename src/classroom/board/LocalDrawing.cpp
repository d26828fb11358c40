/*
 * Turns the pupil's presses on the stage into drawings and, while the pupil has the floor, into
 * commands for the class. Choosing a tool arms a listener; a press then makes a `ToolRecorder`, a
 * timer samples it, and the release finishes it and lets it go. Pen and pointer gestures are sent
 * as a beginning followed by batches of points, while figures are sent whole on release.
 * `_surface` is fixed at the press, so every point of a gesture is converted by the same origin.
 * The floor is asked for at each step, not once a gesture.
 */
#include "classroom/board/LocalDrawing.h"

#include "classroom/Channel.h"
#include "classroom/board/Overlays.h"
#include "classroom/tools/Figures.h"
#include "classroom/tools/ToolShower.h"
#include "panelkit_old/VxImageBox.h"
#include "panelkit_old/VxWindow.h"
#include "platform/core/Clock.h"
#include "platform/display/Stage.h"
#include "shell/controls/Icon.h"

namespace melvix::classroom {
namespace {

constexpr int SAMPLE_MS = 10;
// In milliseconds, like the sampling: at one sample every 10 ms a full batch holds about 150
// points.
constexpr int BATCH_MS = 1500;
constexpr int OWN_GROUP = 0;
constexpr QPointF BLACKBOARD_PLACE(260, 36);

// Whether the target is of at least one of these classes, or derived from one.
template <class... Kinds>
bool isOneOf(const EventDispatcher* target) {
    return (dynamic_cast<const Kinds*>(target) || ...);
}

}  // namespace

LocalDrawing::Parameters LocalDrawing::parameters;

LocalDrawing::LocalDrawing(const Container& board, BoardLayers& layers, Overlays& overlays,
                           Ref<shell::OnlineData> onlineData)
    : _board(board), _layers(layers), _overlays(overlays), _onlineData(std::move(onlineData)), _timer(SAMPLE_MS) {
    _timer.on(Timer::TIMER, this, &LocalDrawing::onTimer);
}

void LocalDrawing::startRecord(int type) {
    // Ends the former tool first, so that there is never more than one listener for presses.
    stopRecord();
    // The blackboard is a switch and not a tool to draw with: it arms nothing, and no tool stays
    // chosen.
    if (type == ToolCodes::TOOL_BOARD) return toggleBlackboard();
    _tooltype = type;
    if (!_recordShowed || !_board.stage()) return;
    _board.stage()->on(MouseEvent::MOUSE_DOWN, &_armed, [this](const MouseEvent& event) { onMouseDown(event); });
}

void LocalDrawing::stopRecord() {
    // A stroke under way is finished, and sent if the pupil has the floor, before the tool is
    // forgotten.
    onMouseUp();
    _tooltype = ToolCodes::NO_TOOL;
    _armed.cancelCallbacks();
}

void LocalDrawing::toggleBlackboard() {
    const bool open = !_layers.isOpenBoard();
    _layers.drawBlackboard(open, BLACKBOARD_PLACE);
    if (hasFloor()) send(cmd::BLACKBOARD, int(open));
}

void LocalDrawing::setShowRecorder(bool show) {
    _recordShowed = show;
    _layers.eachRecorder([show](ToolRecorder& drawing) { drawing.setVisible(show); });
}

// Colour and thickness go into the shared parameters and so outlast this class; the alpha belongs
// to this object alone. A drawing under way keeps its pen, since the values are read at the press.
void LocalDrawing::setPen(const Pen& pen) {
    parameters.lineColor = pen.color;
    parameters.lineSize = pen.thickness;
    _baseAlpha = pen.alpha;
}

void LocalDrawing::placeText(const QString& text, QPointF place) {
    const DrawingSurface surface = _layers.realContent();
    const auto renderer = surface.layer->emplaceChild<ToolShower>();
    renderer->isOwn = true;
    renderer->drawText(text, surface.changeColor(parameters.fontColor), parameters.fontSize, surface.checkPoint(place),
                       surface.rect.width());
    // The class gets the chosen colour and the place as given, in board units; the chalk colour
    // and the clamping apply only to the text drawn here.
    if (hasFloor()) send(cmd::TEXT, parameters.fontSize, parameters.fontColor, text, place.x(), place.y());
}

void LocalDrawing::onMouseDown(const MouseEvent& event) {
    Stage* stage = _board.stage();
    // A press on a control or in a text field is meant for that control and must not leave ink.
    if (!stage || isOneOf<shell::Icon, panelkit_old::VxImageBox, panelkit_old::VxWindow, TextField>(event.target())) {
        return;
    }
    // If the release of an earlier press never arrived, its gesture is completed here before a new
    // recorder replaces it.
    onMouseUp();
    startTimer();

    // The pointer moves over the slide page, so its surface and bounds are those of `content()`
    // even when a board lies above.
    const bool points = _tooltype == ToolCodes::TOOL_GAN;
    _surface = points ? _layers.content() : _layers.realContent();
    const QRectF rect = points ? _surface.rect : _layers.realRect();
    _recorder = make<ToolRecorder>(points ? _overlays.createStuGan(myUid()) : nullptr, _surface.layer, _tooltype, rect,
                                   _layers.showerContent());
    _recorder->color = _surface.changeColor(parameters.lineColor);
    _recorder->border = parameters.lineSize;
    _recorder->Alpha = _baseAlpha;
    _recorder->down();
    _layers.addRecorder(_recorder);
    if (hasFloor()) sendBegin();
}

void LocalDrawing::startTimer() {
    _timer.start();
    Stage* stage = _board.stage();
    // Also on its way down, because a button keeps a release to itself.
    for (const bool capture : {true, false}) {
        // Whichever of the two hears the release first cancels both through `stopTimer`, and a
        // further call of `onMouseUp` finds no recorder.
        stage->on(MouseEvent::MOUSE_UP, &_pressing, [this] { onMouseUp(); }, {.capture = capture});
    }
}

void LocalDrawing::onTimer() {
    onMouseMove();
}

void LocalDrawing::stopTimer() {
    _timer.stop();
    _pressing.cancelCallbacks();
}

void LocalDrawing::onMouseMove() {
    if (!_recorder) return;
    _recorder->move();
    // `_lastTime` is not reset at a press, so after a pause of 1500 ms or more the first sample is
    // sent at once. Points held back here stay in the recorder for the next batch or the release.
    if (!hasFloor() || Clock::now() - _lastTime < BATCH_MS) return;
    _lastTime = Clock::now();
    sendPoints(std::nullopt);
}

void LocalDrawing::onMouseUp() {
    stopTimer();
    if (!_recorder) return;
    // `up` comes before the sending, because `tp`, the end of the gesture, is read by both calls
    // below.
    _recorder->up();
    if (hasFloor()) {
        sendPoints(_recorder->tp);
        sendFigure();
    }
    // The member is cleared before the recorder is disposed of, so that `_recorder` is null
    // whenever no press is under way.
    std::exchange(_recorder, nullptr)->dispose();
    _surface = {};
}

void LocalDrawing::sendBegin() {
    const ToolRecorder& tool = *_recorder;
    // Without a first point there is nothing to begin. Figures pass through here unsent and wait
    // for `sendFigure`.
    if (!tool.fp) return;
    const QPointF start = _surface.c2g(*tool.fp);
    if (tool.Type == ToolCodes::TOOL_DRAW) {
        send(cmd::PEN_BEGIN, tool.color, tool.border, tool.Alpha, tool.fps, start.x(), start.y(), OWN_GROUP);
    } else if (tool.Type == ToolCodes::TOOL_GAN) {
        send(cmd::POINTER_BEGIN, tool.fps, start.x(), start.y());
    }
}

// Sends the points gathered since the last batch, each as flag, x and y. The flag is 1 for a point
// along the way and 0 for the one that ends the gesture: with the origin at (0, 0), points (5, 5)
// and (6, 7) and a last one at (8, 9) go as [1, 5, 5], [1, 6, 7], [0, 8, 9].
void LocalDrawing::sendPoints(std::optional<QPoint> last) {
    const int tool = _recorder->Type;
    if (tool != ToolCodes::TOOL_DRAW && tool != ToolCodes::TOOL_GAN) return;
    QVariantList batch;
    const auto append = [&](int flag, QPoint point) {
        const QPointF onBoard = _surface.c2g(point);
        batch.append(QVariant(QVariantList{flag, onBoard.x(), onBoard.y()}));
    };
    // The recorder's list is taken and left empty, so that no point is sent twice.
    for (const QPoint point : std::exchange(_recorder->pointList, {})) append(1, point);
    if (last) append(0, *last);
    send(tool == ToolCodes::TOOL_DRAW ? cmd::PEN_POINTS : cmd::POINTER_POINTS, batch);
}

void LocalDrawing::sendFigure() {
    const ToolRecorder& tool = *_recorder;
    // Pen and pointer have gone out as points already; only tools that have a figure command go on
    // from here.
    const auto code = figureCommand(tool.Type);
    if (!code) return;
    const QPointF from = _surface.c2g(*tool.fp), to = _surface.c2g(*tool.tp);
    send(*code, tool.border, tool.color, tool.Alpha, from.x(), from.y(), to.x(), to.y());
}

}  // namespace melvix::classroom
