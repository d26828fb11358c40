/*
 * Reads shapes, morphs and glyphs, which share one format of edge records. `EdgeReader` walks the
 * records with a pen that carries position, fills and line from edge to edge, and the result goes
 * into an `Outline`. A shape may bring new styles midway, so it is read in rounds of one style set
 * and its edges, while a morph reads two lists of edges and blends them. The reading order is that
 * of the file, so calls on one reader cannot be swapped.
 */
#include "platform/movie/swf/Shapes.h"

#include "platform/core/Limits.h"
#include "platform/movie/swf/Outline.h"

namespace melvix::platform::swf {
namespace {

/// Far beyond any picture, and small enough for sums not to overflow.
constexpr int FARTHEST_TWIP = 1 << 27;

enum StyleChange : uint32_t { MOVE = 1, LEFT_FILL = 2, RIGHT_FILL = 4, LINE = 8, NEW_STYLES = 16 };

/// Follows the records of a shape like a pen.
class EdgeReader {
public:
    /// `form` tells how further styles are stored; glyphs and morphs have none.
    explicit EdgeReader(BitReader& in, std::optional<TagCode> form = {}) : _in(in), _form(form) {}

    /// The edges up to the end of the shape, or up to new styles, which `takeNewStyles` then has.
    std::vector<Edge> read() {
        // Each round of styles is followed by new widths for the fill and line numbers, so they
        // are read again on each call.
        _in.align();
        _fillBits = int(_in.bits(4));
        _lineBits = int(_in.bits(4));
        std::vector<Edge> edges;
        while (_in.ok() && qint64(edges.size()) < limits::MAX_DRAWING_POINTS) {
            if (!_in.flag()) {
                if (!changeStyle()) break;
            } else if (const Edge edge = readEdge(); _in.ok()) {
                edges.push_back(edge);
            }
        }
        return edges;
    }

    // Hands the styles over once. A later call gives nothing, which is what ends the loop in
    // `readShape`.
    std::optional<Styles> takeNewStyles() { return std::exchange(_newStyles, std::nullopt); }

private:
    static QPoint bounded(QPoint point) {
        return {std::clamp(point.x(), -FARTHEST_TWIP, FARTHEST_TWIP),
                std::clamp(point.y(), -FARTHEST_TWIP, FARTHEST_TWIP)};
    }

    QPoint readPoint(int size) { return {_in.signedBits(size), _in.signedBits(size)}; }

    QPoint readStraightStep(int size) {
        if (_in.flag()) return readPoint(size);
        return _in.flag() ? QPoint(0, _in.signedBits(size)) : QPoint(_in.signedBits(size), 0);
    }

    Edge readEdge() {
        _pen.from = _pen.to;
        _pen.curved = !_in.flag();
        // Sizes run from 2 to 17 bits, so a step stays within 65536 twips and cannot overflow when
        // added to a bounded point.
        const int size = int(_in.bits(4)) + 2;
        if (_pen.curved) {
            // The steps follow each other: the control point counts from the start, the end from
            // the control point.
            _pen.control = _pen.from + readPoint(size);
            _pen.to = bounded(_pen.control + readPoint(size));
        } else {
            _pen.to = bounded(_pen.from + readStraightStep(size));
            // A morph may pair this edge with a curved one, and then needs a control point to
            // move.
            _pen.control = (_pen.from + _pen.to) / 2;
        }
        return _pen;
    }

    /// Returns whether edges with the present styles go on.
    bool changeStyle() {
        const uint32_t changes = _in.bits(5);
        const bool newStyles = (changes & NEW_STYLES) && _form;
        // The old numbers refer to the styles being replaced. They are cleared before the fields
        // below are read, so numbers given in this same record hold for the new styles.
        if (newStyles) _pen.leftFill = _pen.rightFill = _pen.line = 0;
        if (changes & MOVE) _pen.to = bounded(readPoint(int(_in.bits(5))));
        if (changes & LEFT_FILL) _pen.leftFill = uint16_t(_in.bits(_fillBits));
        if (changes & RIGHT_FILL) _pen.rightFill = uint16_t(_in.bits(_fillBits));
        if (changes & LINE) _pen.line = uint16_t(_in.bits(_lineBits));
        if (newStyles) _newStyles = Styles::read(_in, *_form);
        // A record without changes marks the end of the shape.
        return changes != 0 && !newStyles;
    }

    BitReader& _in;
    std::optional<TagCode> _form;
    std::optional<Styles> _newStyles;
    Edge _pen;
    int _fillBits = 0;
    int _lineBits = 0;
};

void moveTowards(Edge& edge, const Edge& goal, double ratio) {
    for (QPoint Edge::*point : {&Edge::from, &Edge::control, &Edge::to}) {
        // Rounds to whole twips: from 100 towards 200 at 0.25 gives 125. Ends that coincide in
        // both shapes move alike, so contours stay closed.
        edge.*point += (goal.*point - edge.*point) * ratio;
    }
    edge.curved |= goal.curved;
}

}  // namespace

Drawing readShape(const Tag& tag) {
    constexpr uint8_t WINDING_RULE = 0x04;
    BitReader in(tag.body);
    in.skip(sizeof(CharacterId));
    in.rect();  // bounds are taken from the edges, since writers get them wrong
    Qt::FillRule rule = Qt::OddEvenFill;
    if (tag.code == TagCode::DefineShape4) {
        in.rect();
        if (in.u8() & WINDING_RULE) rule = Qt::WindingFill;
    }

    Drawing drawing;
    EdgeReader edges(in, tag.code);
    // Each style set is drawn over the ones before it. The pen keeps its position between rounds,
    // as the same reader goes on.
    for (std::optional styles = Styles::read(in, tag.code); styles && !drawing.full(); styles = edges.takeNewStyles()) {
        Outline{std::move(*styles), edges.read()}.drawInto(drawing, rule);
    }
    return drawing;
}

Drawing readMorph(const Tag& tag, double ratio) {
    BitReader in(tag.body);
    in.skip(sizeof(CharacterId));
    const bool extended = tag.code == TagCode::DefineMorphShape2;
    for (int bounds = extended ? 4 : 2; bounds > 0; --bounds) in.rect();
    if (extended) in.u8();
    in.u32();  // the offset of the end edges, which simply follow

    // Styles and start edges are read in this order, left to right, and the end edges come after
    // them. Fills and lines are taken from the start edges alone.
    Outline outline{Styles::read(in, tag.code, ratio), EdgeReader(in).read()};
    const std::vector<Edge> goals = EdgeReader(in).read();
    // Edges are paired by their place in the list; a start edge without a partner stays where it
    // is.
    for (size_t index = 0; index < std::min(goals.size(), outline.edges.size()); ++index) {
        moveTowards(outline.edges[index], goals[index], ratio);
    }
    Drawing drawing;
    outline.drawInto(drawing);
    return drawing;
}

QPainterPath readGlyph(QByteArrayView bytes) {
    BitReader in(bytes);
    // `drawInto` would paint nothing here, as there are no styles, so the glyph becomes the
    // outline of its filled side.
    return Outline{{}, EdgeReader(in).read()}.silhouette();
}

}  // namespace melvix::platform::swf
