/*
 * Puts loose edges together into paths that can be painted. `drawInto` sorts the edges by fill and
 * by line, turning them so that the area lies on the right, and `contours` chains those of one
 * fill into closed loops. Lines and seams go through `polyline` instead, which keeps the order
 * given. Points stay whole twips until they enter a path, as the chaining compares them for
 * equality.
 */
#include "platform/movie/swf/Outline.h"

#include <QMultiHash>

#include <map>

namespace melvix::platform::swf {
namespace {

using Edges = std::vector<Edge>;

QPointF pixels(QPoint twips) {
    return QPointF(twips) / TWIPS_PER_PIXEL;
}

// The control point serves both directions. The fill numbers stay as they were, since chaining
// looks at points alone.
Edge reversed(Edge edge) {
    std::swap(edge.from, edge.to);
    return edge;
}

void extend(QPainterPath& path, const Edge& edge) {
    if (edge.curved) {
        path.quadTo(pixels(edge.control), pixels(edge.to));
    } else {
        path.lineTo(pixels(edge.to));
    }
}

/// Chains edges that all have the area on the same side.
QPainterPath contours(const Edges& edges) {
    // Most edges continue the one before, so only the starts of such runs are looked up.
    const auto startsRun = [&](size_t index) { return index == 0 || edges[index - 1].to != edges[index].from; };
    QMultiHash<QPoint, size_t> runs;
    // Goes backwards because `take` returns the run inserted last, so runs that share a start come
    // out in the order of the file.
    for (size_t index = edges.size(); index-- > 0;) {
        if (startsRun(index)) runs.insert(edges[index].from, index);
    }

    QPainterPath path;
    const auto followRun = [&](size_t index) {
        do extend(path, edges[index++]);
        while (index < edges.size() && !startsRun(index));
        return edges[index - 1].to;
    };
    // For the edges A→B, C→A, B→C each is a run of its own. The loop starts at A, takes the run
    // from B, then the one from C, and closes at A. `take` removes each run it follows, so none is
    // drawn twice and the loop ends even when a contour stays open.
    for (const Edge& edge : edges) {
        if (!runs.contains(edge.from)) continue;
        path.moveTo(pixels(edge.from));
        QPoint at = edge.from;
        do at = followRun(runs.take(at));
        while (at != edge.from && runs.contains(at));
        path.closeSubpath();
    }
    return path;
}

/// Edges in the order given, lifting the pen between those that do not meet.
QPainterPath polyline(const Edges& edges, bool closes) {
    constexpr double DOT_LENGTH = 0.01;
    QPainterPath path;
    std::optional<QPoint> at;
    for (const Edge& edge : edges) {
        if (at != edge.from) path.moveTo(pixels(edge.from));
        // A lone edge without length would leave no mark, so it becomes a very short line, which
        // the pen's cap can turn into a dot.
        if (at != edge.from && edge.from == edge.to && !edge.curved) {
            path.lineTo(pixels(edge.to) + QPointF(DOT_LENGTH, 0));
        } else {
            extend(path, edge);
        }
        at = edge.to;
    }
    // Qt joins the ends of whatever returns to its start.
    if (!closes && at) {
        const QPointF end = pixels(*at);
        path.setElementPositionAt(path.elementCount() - 1, end.x() + DOT_LENGTH, end.y());
    }
    return path;
}

}  // namespace

void Outline::drawInto(Drawing& drawing, Qt::FillRule rule) const {
    // Fill numbers count from 1 and 0 means none. Numbers beyond the list are passed over: with
    // two fills, 3 paints nothing.
    const auto isFill = [&](size_t number) { return number >= 1 && number <= styles.fills.size(); };
    const auto isOpaque = [&](size_t number) { return isFill(number) && styles.fills[number - 1].opaque(); };

    // Ordered maps, so that figures are added by rising style number.
    std::map<uint16_t, Edges> areas, seams, lines;
    for (const Edge& edge : edges) {
        // Comes before the test for equal fills, since a line may run through the middle of one
        // area.
        if (edge.line >= 1 && edge.line <= styles.lines.size()) lines[edge.line].push_back(edge);
        if (edge.leftFill == edge.rightFill) continue;
        if (isFill(edge.rightFill)) areas[edge.rightFill].push_back(edge);
        if (isFill(edge.leftFill)) areas[edge.leftFill].push_back(reversed(edge));
        if (isOpaque(edge.leftFill) && isOpaque(edge.rightFill)) {
            // The seam goes to the lower number, whose area is added first, so the other area
            // comes on top of it.
            seams[std::min(edge.leftFill, edge.rightFill)].push_back(edge);
        }
    }

    for (const auto& [number, border] : areas) {
        Figure area = Figure::of(styles.fills[number - 1], contours(border));
        area.path.setFillRule(rule);
        area.seams = polyline(seams[number], true);
        drawing.add(std::move(area));
    }
    for (const auto& [number, course] : lines) {
        const LineStyle& style = styles.lines[number - 1];
        drawing.add(Figure::of(style, polyline(course, style.closes)));
    }
}

QPainterPath Outline::silhouette() const {
    Edges border;
    for (const Edge& edge : edges) {
        // Keeps edges with a fill on exactly one side. Those between two fills lie inside the
        // silhouette. Style numbers are not checked, as glyphs bring no styles.
        if (!edge.leftFill != !edge.rightFill) border.push_back(edge.rightFill ? edge : reversed(edge));
    }
    return contours(border);
}

}  // namespace melvix::platform::swf
