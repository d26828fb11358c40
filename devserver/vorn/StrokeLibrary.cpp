/*
 * Builds the XML that describes how a character is written. For each of its strokes a BrushStroke
 * is traced, and the outline and reveal rectangles are moved to the practice grid. The file is
 * read anew for each request, so a change to it shows at once.
 */
#include "devserver/vorn/StrokeLibrary.h"

#include "devserver/vorn/BrushStroke.h"

namespace melvix::devserver {
namespace {

/// Of the practice grid, in the animator's coordinates.
constexpr QPoint GRID_CORNER{80, 30};

QString outlineXml(int number, const BrushStroke& stroke) {
    QString points;
    for (const QPoint& point : stroke.outline().translated(GRID_CORNER)) {
        points += QString("<p><x>%1</x><y>%2</y></p>").arg(point.x()).arg(point.y());
    }
    return QString(R"(<v id="%1"><l>%2</l></v>)").arg(number).arg(points);
}

QString revealXml(int number, const BrushStroke& stroke) {
    QString boxes;
    for (const QRect& step : stroke.steps()) {
        // As a QRectF its right edge is left + width, where QRect gives one less: left 10 and
        // width 5 end at 15, or 95 after the shift.
        const QRectF box = step.translated(GRID_CORNER);
        boxes += QString("<v><l>%1</l><t>%2</t><r>%3</r><b>%4</b></v>")
                     .arg(box.left())
                     .arg(box.top())
                     .arg(box.right())
                     .arg(box.bottom());
    }
    return QString(R"(<rc id="%1">%2</rc>)").arg(number).arg(boxes);
}

QString descriptionOf(const QJsonArray& strokes) {
    QString outlines, order, types, reveals;
    int number = 0;
    for (const QJsonValue entry : strokes) {
        const BrushStroke stroke(entry["path"].toString());
        // Raises the number that the order and reveal entries below use, so this has to come
        // first.
        outlines += outlineXml(++number, stroke);
        order += QString("<v>%1</v>").arg(number);
        types += QString("<v>%1</v>").arg(entry["type"].toInt());
        reveals += revealXml(number, stroke);
    }
    return QString("<hanzi>%1<b><lk>%2</lk><bh>%3</bh>%4</b></hanzi>").arg(outlines, order, types, reveals);
}

}  // namespace

QJsonObject StrokeLibrary::answer(const QJsonObject& request) {
    const QJsonArray strokes = readJsonFile(_file)["characters"][request["hanzi"].toString()].toArray();
    // An unreadable file, too, ends here as an empty list.
    return strokes.isEmpty() ? refusal("字库里没有这个字") : success({{"xml", descriptionOf(strokes)}});
}

}  // namespace melvix::devserver
