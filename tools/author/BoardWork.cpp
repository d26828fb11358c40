/*
 * Turns the work of a teacher's hand at a board into a timed list of lesson actions, which
 * encode() writes as a lesson. Calls are recorded in order on one running clock, _now: add()
 * stamps an action and moves the clock on, and trace() does so for actions that follow a path. The
 * pen set by setPen() holds for the strokes, shapes and texts after it.
 */
#include "author/BoardWork.h"

#include "lesson/file/LessonEncoder.h"

namespace melvix::author {
namespace {

using lesson::MouseAction;

constexpr int SAMPLE_MS = 20;
constexpr int LIFT_MS = 100;
constexpr int ACTION_MS = 400;

// How far the hand moves from one sample to the next.
constexpr double FINEST_SPACING = 3;
constexpr double WIDEST_SPACING = 9;
constexpr double POINTER_SPACING = 6;
constexpr double ERASER_SPACING = 4;

constexpr int ERASER_SIDE = 32;
constexpr int MAX_TEXT_WIDTH = 800;

QPainterPath pathOf(const QPolygonF& way) {
    QPainterPath path;
    path.addPolygon(way);
    return path;
}

}  // namespace

void BoardWork::setPen(Rgb color, int thickness) {
    _pen.color = color;
    _pen.thickness = thickness;
}

// The list holds shared pointers, so the returned reference stays good when later actions make the
// list grow.
MouseAction& BoardWork::add(uint32_t code) {
    MouseAction& action = *_actions->emplace_back(std::make_shared<MouseAction>());
    action.action = code;
    action.setTime(std::exchange(_now, _now + ACTION_MS));
    return action;
}

// Samples the way at even distances. A length of 30 at a spacing of 6 gives 6 steps and 7 points,
// the last time being start + 140 and the clock then start + 240. The added 1 keeps the division
// by `steps` defined for a way of no length.
MouseAction& BoardWork::trace(uint32_t code, const QPolygonF& way, double spacing) {
    const int start = _now;
    MouseAction& action = add(code);
    const QPainterPath path = pathOf(way);
    const int steps = 1 + int(path.length() / spacing);
    for (int step = 0; step <= steps; ++step) {
        const QPoint at = path.pointAtPercent(double(step) / steps).toPoint();
        action.addPath(at.x(), at.y());
        action.setTime(start + (step + 1) * SAMPLE_MS);  // of the next point, or of the lift
    }
    // Replaces the fixed advance that add() made, since a trace lasts as long as its path needs.
    _now = action.timeList.back() + LIFT_MS;
    return action;
}

void BoardWork::draw(const QPolygonF& stroke) {
    constexpr double SAMPLES = 20;
    // Aims at 20 samples within the limits: a length of 100 is sampled every 5, one of 40 every 3
    // and one of 400 every 9.
    const double spacing = std::clamp(pathOf(stroke).length() / SAMPLES, FINEST_SPACING, WIDEST_SPACING);
    MouseAction& action = trace(MouseAction::ACTION_DRAW, stroke, spacing);
    action.writeShort(_pen.thickness);
    action.writeUnsignedInt(_pen.color);
    action.writeFloat(_pen.alpha);
}

void BoardWork::point(const QPolygonF& way) {
    trace(MouseAction::ACTION_GUN, way, POINTER_SPACING);
}

void BoardWork::erase(const QRect& area) {
    QPolygonF rows;
    int from = area.left(), to = area.right() - ERASER_SIDE;
    // Rows lie 24 apart under an eraser of 32, so they overlap by 8. Swapping the ends makes the
    // hand go back and forth instead of returning to the left each time.
    for (int y = area.top(); y + ERASER_SIDE / 2 < area.bottom(); y += ERASER_SIDE * 3 / 4) {
        rows << QPoint(from, y) << QPoint(to, y);
        std::swap(from, to);
    }
    act(MouseAction::ACTION_CACHE);  // only what is flattened can be erased
    trace(MouseAction::ACTION_BANCA, rows, ERASER_SPACING);
}

void BoardWork::shape(uint32_t code, lesson::LineStyle::Kind kind, QLine corners) {
    MouseAction& action = add(code);
    action.mousePath = {corners.x1(), corners.y1(), corners.x2(), corners.y2()};
    _pen.kind = kind;
    _pen.writeTo(action);
}

void BoardWork::text(QPoint at, int size, const QString& content) {
    MouseAction& action = add(MouseAction::ACTION_TEXT);
    action.content = content;
    action.addPath(at.x(), at.y());
    action.writeByte(int(lesson::TextBox::Plain));
    // The format is shared by all actions and writeTextFormat() takes no argument, so it is set
    // just before. Assigning the whole leaves nothing of an earlier text.
    MouseAction::textFormat = {.size = size, .color = _pen.color, .maxWidth = MAX_TEXT_WIDTH};
    action.writeTextFormat();
}

void BoardWork::picture(QPoint centre, double scale, const QString& path) {
    MouseAction& action = add(MouseAction::ACTION_IMG);
    action.content = path;
    // The scale is stored in thousandths, once for each direction: 1.5 becomes 1500.
    action.mousePath = {centre.x(), centre.y(), 0, qRound(scale * 1000), qRound(scale * 1000)};
}

void BoardWork::openBlackboard(const QRect& area) {
    MouseAction& action = add(MouseAction::ACTION_OPEN_BLACK);
    action.addPath(area.x(), area.y());
    action.writeInt(area.width());
    action.writeInt(area.height());
}

void BoardWork::animate(QChar character) {
    constexpr int ID = 1, WRITE_ALL = 2;
    act(MouseAction::OPEN_CHINESEFONT);

    MouseAction& shown = add(MouseAction::ACTION_HANZI);
    shown.content = character;
    shown.addPath(0, 0);
    shown.writeShort(ID);
    shown.writeInt(0);   // the outline's colour
    shown.writeByte(0);  // no sounds of its own

    // Refers to the character above by the same ID, so that one has to be recorded first.
    MouseAction& started = add(MouseAction::ACTION_HANZI_TYPE);
    started.writeShort(ID);
    started.writeShort(WRITE_ALL);
}

QByteArray BoardWork::encode(uint32_t classId) const {
    return lesson::encodeLesson({.classid = classId, .actions = _actions});
}

}  // namespace melvix::author
