/*
 * Turns the JSON script of a lesson into a flat list of timed commands. An entry with a command
 * code becomes one step, while drawn, pointed, erased and written ones become pairs of steps: a
 * gesture's beginning and the points that follow. Hand movements are given as a few guide points
 * and are smoothed into dense ones. The list is sorted by time at the end, since a written
 * character spreads over several moments.
 */
#include "devserver/live/TeacherScript.h"

#include <QJsonArray>
#include <QPolygonF>

#include "net/media/codec/CommandCodes.h"

namespace melvix::devserver {
namespace {

using namespace net;
using Steps = std::vector<TeacherScript::Step>;

constexpr int POINT_INTERVAL_MS = 15;
constexpr double POINT_SPACING = 4;
constexpr double PEN_LIFT_SECONDS = 0.35;
constexpr double LIBRARY_SQUARE = 300;

/// Evenly spaced points on a curve through `guide`.
QPolygonF smoothed(const QPolygonF& guide) {
    QPolygonF points;
    for (qsizetype index = 0; index + 1 < guide.size(); ++index) {
        const QPointF from = guide[index], to = guide[index + 1];
        // These are the curve's directions at both ends of the segment, each half the way between
        // the neighbours of that point. The next segment leaves with the same direction as this
        // one arrives with, so there is no corner. At the ends of the guide the point itself
        // stands in for the missing neighbour.
        const QPointF leaving = (to - guide.value(index - 1, from)) / 2,
                      arriving = (guide.value(index + 2, to) - from) / 2;
        // A segment 10 long gives 2 points, at t = 0.5 and t = 1. The guide's very first point is
        // not among them, as the command that begins the gesture carries it.
        const int count = std::max(1, int(QLineF(from, to).length() / POINT_SPACING));
        for (int step = 1; step <= count; ++step) {
            const double t = double(step) / count, u = 1 - t;
            points << u * u * (from * (1 + 2 * t) + leaving * t) + t * t * (to * (1 + 2 * u) - arriving * u);
        }
    }
    return points;
}

/// Adds a gesture whose first command has `before` and `after` around its interval and place. Gives its duration.
double addGesture(Steps& steps, double at, uint32_t begin, const QPolygonF& guide, const QVariantList& before = {},
                  const QVariantList& after = {}) {
    // `read` tries each kind of gesture on every entry and relies on this to add nothing for the
    // absent ones.
    if (guide.isEmpty()) return 0;
    QVariantList points;
    for (const QPointF point : smoothed(guide)) points.append(QVariant(QVariantList{1, point.x(), point.y()}));
    points.append(QVariant(QVariantList{0, guide.last().x(), guide.last().y()}));

    steps.push_back({at, {begin, before + QVariantList{POINT_INTERVAL_MS, guide[0].x(), guide[0].y()} + after}});
    // The points go out under the code right after `begin`, so the two codes of a gesture must be
    // neighbours.
    steps.push_back({at, {begin + 1, {QVariant(), points}}});
    // A straight guide of length 40 gives 10 points and the closing one, which is 11 * 15 ms =
    // 0.165 s.
    return double(points.size()) * POINT_INTERVAL_MS / 1000;
}

double addStroke(Steps& steps, double at, const QJsonValue& entry, const QPolygonF& guide, int thickness) {
    const int color = entry["color"].toString().toInt(nullptr, 16);
    return addGesture(steps, at, cmd::PEN_BEGIN, guide, {color, thickness, 1}, {entry["group"].toInt()});
}

void addCharacter(Steps& steps, const QJsonValue& entry, const QJsonArray& strokes) {
    constexpr double thicknessShare = 0.04;
    const double size = entry["size"].toDouble();
    const QPointF origin(entry["x"].toDouble(), entry["y"].toDouble());
    double at = entry["at"].toDouble();
    for (const QJsonValue stroke : strokes) {
        QPolygonF guide;
        for (const QString& dab : stroke["path"].toString().remove('|').split(' ', Qt::SkipEmptyParts)) {
            // Library coordinates are scaled to the character's size: with size 100, a dab at 150
            // lies 50 from the origin.
            guide << origin + QPointF(dab.section(',', 0, 0).toDouble(), dab.section(',', 1, 1).toDouble()) * size /
                                  LIBRARY_SQUARE;
        }
        // The next stroke waits until this one is drawn and the pen has moved.
        at += addStroke(steps, at, entry, guide, int(size * thicknessShare)) + PEN_LIFT_SECONDS;
    }
}

QPolygonF guideOf(const QJsonValue& points) {
    QPolygonF guide;
    for (const QJsonValue point : points.toArray()) guide << QPointF(point[0].toDouble(), point[1].toDouble());
    return guide;
}

QVariantList fieldsOf(const QJsonValue& entry, const QString& webRoot) {
    QVariantList fields = entry["fields"].toArray().toVariantList();
    for (QVariant& field : fields) {
        // Only texts directly in the list are changed, not those inside nested lists.
        if (field.typeId() == QMetaType::QString) field = field.toString().replace("$web/", webRoot);
    }
    return fields;
}

}  // namespace

TeacherScript TeacherScript::read(const QJsonObject& script, const QJsonObject& characters, const QString& webRoot) {
    constexpr int penThickness = 4;
    Steps steps;
    for (const QJsonValue entry : script["steps"].toArray()) {
        const double at = entry["at"].toDouble();
        if (entry["do"].isDouble()) steps.push_back({at, {uint32_t(entry["do"].toInt()), fieldsOf(entry, webRoot)}});
        addStroke(steps, at, entry, guideOf(entry["draw"]), penThickness);
        addGesture(steps, at, cmd::POINTER_BEGIN, guideOf(entry["point"]));
        addGesture(steps, at, cmd::ERASER_BEGIN, guideOf(entry["erase"]));
        addCharacter(steps, entry, characters[entry["write"].toString()].toArray());
    }
    // Both steps of a gesture have the same time, so the sort must be stable to keep the beginning
    // ahead of its points.
    std::ranges::stable_sort(steps, {}, &Step::at);
    return {std::move(steps), script["length"].toDouble()};
}

}  // namespace melvix::devserver
