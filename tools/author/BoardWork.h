#pragma once

#include <QPolygonF>

#include "lesson/file/ActionFile.h"
#include "lesson/file/LineStyle.h"

namespace melvix::author {

/// Records what a teacher does at the board, one thing after the other and each at a natural pace.
class BoardWork {
public:
    int now() const { return _now; }
    void waitUntil(int milliseconds) { _now = std::max(_now, milliseconds); }
    void setPen(Rgb color, int thickness);

    void draw(const QPolygonF& stroke);
    void point(const QPolygonF& way);
    /// Wipes the area in rows.
    void erase(const QRect& area);
    /// A line, rectangle or ellipse.
    void shape(uint32_t code, lesson::LineStyle::Kind kind, QLine corners);
    void text(QPoint at, int size, const QString& content);
    /// `path` counts from the lesson's folder.
    void picture(QPoint centre, double scale, const QString& path);
    void openBlackboard(const QRect& area);
    /// Opens the character box, and starts the animation.
    void animate(QChar character);
    /// An action without parameters.
    void act(uint32_t code) { add(code); }

    /// The lesson file.
    QByteArray encode(uint32_t classId) const;

private:
    lesson::MouseAction& add(uint32_t code);
    lesson::MouseAction& trace(uint32_t code, const QPolygonF& way, double spacing);

    const Ref<lesson::ActionList> _actions = std::make_shared<lesson::ActionList>();
    lesson::LineStyle _pen{
        .thickness = 4, .color = 0xE5563F, .alpha = 1, .dash = 8, .arrowLength = 16, .arrowAngle = 30};
    int _now = 0;
};

}  // namespace melvix::author
