/*
 * Turns a stroke description into outlines that can be traced as lines or filled as a mask, and
 * builds the animator that reveals them. `format` has to come first. Both drawing methods rewind
 * and run the cursor kept inside each stroke, so they change the stroke data's state.
 */
#include "lesson/hanzi/FontData.h"

#include "platform/core/Numbers.h"

namespace melvix::lesson {
namespace {

FontLineData readStroke(const Xml& element) {
    FontLineData stroke;
    stroke.id = toUint32(element.attribute("id"));
    for (const Xml& contour : element.children("l")) {
        stroke.addLine();
        for (const Xml& point : contour.children("p")) {
            stroke.addPoint(toUint32(point.child("x").text()), toUint32(point.child("y").text()));
        }
    }
    return stroke;
}

/// All contours, as one path.
void trace(Graphics& g, FontLineData& stroke) {
    stroke.reset();
    if (const auto first = stroke.point()) g.moveTo(first->x, first->y);
    while (const auto point = stroke.point()) g.lineTo(point->x, point->y);
}

}  // namespace

void FontData::format(const Xml& xml) {
    _strokes.clear();
    for (const Xml& stroke : xml.children("v")) _strokes.push_back(readStroke(stroke));
    // The process keeps a reference to this object, so this object must stay at its address while
    // the process lives.
    _process = std::make_unique<FontWritePorcessData>(*this);
    _process->format(xml.child("b"));
}

void FontData::drawLine(Shape& line) {
    line.graphics().clear().lineStyle(1, 0);
    for (FontLineData& stroke : _strokes) trace(line.graphics(), stroke);
}

Ref<Shape> FontData::drawMask(uint32_t id) {
    auto mask = make<Shape>();
    // Numbers count from 1: with 5 strokes, 5 takes `_strokes[4]`, while 0 and 6 give an empty
    // shape.
    if (id == 0 || id > _strokes.size()) return mask;
    trace(mask->graphics().beginFill(0), _strokes[id - 1]);
    mask->graphics().endFill();
    return mask;
}

}  // namespace melvix::lesson
