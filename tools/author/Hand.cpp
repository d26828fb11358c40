/*
 * Looks up the stroke outlines of characters by name and reduces them to centre lines for writing,
 * or counts their steps to time an animation.
 */
#include "author/Hand.h"

#include "author/Files.h"
#include "devserver/vorn/BrushStroke.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::author {
namespace {

using devserver::BrushStroke;

constexpr double GRID = 300;
constexpr double LETTER_GAP = 45;
constexpr int REVEAL_STEP_MS = 200;

}  // namespace

void Hand::learn(const QString& file) {
    const QJsonObject characters = readJson(file)["characters"].toObject();
    // A character learned again replaces the earlier one, so the file learned last wins.
    for (const QString& character : characters.keys()) _characters[character] = characters[character];
}

QStringList Hand::pathsOf(QChar character) const {
    QStringList paths;
    for (const QJsonValue stroke : _characters[character].toArray()) paths << stroke["path"].toString();
    // Holds for every character of a text, spaces and punctuation included.
    if (paths.isEmpty()) throw Error(QString("no strokes are known for ") + character);
    return paths;
}

QList<QPolygonF> Hand::write(const QString& text, QPointF at, double size) const {
    QList<QPolygonF> strokes;
    QTransform place = QTransform::fromTranslate(at.x(), at.y()).scale(size / GRID, size / GRID);
    for (const QChar character : text) {
        double right = 0;
        for (const QString& path : pathsOf(character)) {
            const QPolygonF spine = BrushStroke(path).spine();
            right = std::max(right, spine.boundingRect().right());
            strokes << place.map(spine);
        }
        // Counted in grid units, as the scale applies to it too. At size 60 the scale is 0.2, so a
        // character that reaches 200 moves the next one by 245 units, or 49 pixels.
        place.translate(right + LETTER_GAP, 0);
    }
    return strokes;
}

int Hand::animationMs(QChar character) const {
    int steps = 0;
    // Each stroke takes one step more than its list has: three strokes of four steps make 15
    // steps, or 3000 ms.
    for (const QString& path : pathsOf(character)) steps += int(BrushStroke(path).steps().size()) + 1;
    return steps * REVEAL_STEP_MS;
}

}  // namespace melvix::author
