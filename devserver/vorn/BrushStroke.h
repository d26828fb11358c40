#pragma once

#include <QPolygon>
#include <QString>
#include <QVector3D>

#include <vector>

namespace melvix::devserver {

/// One stroke of a character, as the trace of a round brush whose width changes along the way.
class BrushStroke {
public:
    /// `path` lists "x,y,width" in a square of 300. The brush passes smoothly through them, and turns sharply at one
    /// that is followed by "|".
    explicit BrushStroke(const QString& path);

    /// The way of the brush's middle.
    QPolygonF spine() const;
    /// One closed contour that does not cross itself.
    QPolygon outline() const;
    /// Rectangles that cover the stroke, in the order in which the brush passes them.
    std::vector<QRect> steps() const;

private:
    /// The position, and the width as z.
    using Dab = QVector3D;

    void sweep(const std::vector<Dab>& run);

    std::vector<Dab> _dabs;
};

}  // namespace melvix::devserver
