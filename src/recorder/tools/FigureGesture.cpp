/*
 * Draws a figure from the press to the pointer and records it when the gesture ends. Moves redraw
 * a preview and remember the last end that was accepted. The finish settles the end, writes style,
 * ends and circle flag to the record, and redraws the figure from them. The style is that of the
 * press, whatever the preview used.
 */
#include "recorder/tools/FigureGesture.h"

namespace melvix::recorder {

FigureGesture::FigureGesture(uint32_t code, Recording& recording, Surfaces& surfaces, QPointF press)
    : Gesture(code, recording, surfaces),
      _record(recording.prepare(code)),
      _nowShower(surfaces.realContainer().emplaceChild<Shape>()),
      _figure{code, lesson::LineStyle::current(), QLineF(onSurface(press), onSurface(press))} {}

bool FigureGesture::leavesBlackboard(const lesson::Figure& figure) const {
    if (!figure.circle || !_surfaces.black.isOpen()) return false;
    const QSizeF board = _surfaces.black.size();
    const QPointF middle = figure.diagonal.center();
    // The circle's middle is the diagonal's, and its radius half the length. From 10, 50 to 90,
    // 110 on a board of 600 by 400, the radius is 50 and the nearest edge 50 away, which still
    // fits.
    const double room = std::min({middle.x(), board.width() - middle.x(), middle.y(), board.height() - middle.y()});
    return room < figure.diagonal.length() / 2;
}

void FigureGesture::move(const MouseEvent& event) {
    const lesson::Figure next{code(), lesson::LineStyle::current(),
                              QLineF(_figure.diagonal.p1(), onSurface(event.stagePosition())),
                              code() == MouseAction::ACTION_CIRCULAR && event.shiftKey};
    if (leavesBlackboard(next)) return;
    next.draw(_nowShower->graphics().clear());
    _figure.circle = next.circle;
    _tempAry = next.diagonal.p2();
}

void FigureGesture::finish(const MouseEvent* release) {
    if (release) _figure.circle = release->shiftKey;
    // The last accepted move goes before the release point, which may lie where a circle was
    // refused. With neither, the figure ends where it began.
    if (_tempAry) {
        _figure.diagonal.setP2(*_tempAry);
    } else if (release) {
        _figure.diagonal.setP2(onSurface(release->stagePosition()));
    }
    _figure.style.writeTo(*_record);
    for (const QPoint end : {_figure.diagonal.p1().toPoint(), _figure.diagonal.p2().toPoint()})
        _record->addPath(end.x(), end.y());
    if (code() == MouseAction::ACTION_CIRCULAR) _record->addPoint(_figure.circle);
    _recording.add(_record);

    // What stays on the board is what will replay.
    _figure.draw(_nowShower->graphics().clear());
}

}  // namespace melvix::recorder
