#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// What a display object of the platform paints on, in its own coordinates and with its alpha already in force.
class Canvas {
public:
    /// Paints on `image`, whose top-left pixel is at `origin` of the screen. Only `clip` (screen pixels) is touched.
    Canvas(QImage& image, QPoint origin, const QRect& clip, bool isMask = false);

    /// For what the operations below do not cover. Antialiasing is on; leave transform, opacity and clip as found.
    QPainter& painter();
    /// From the object's coordinates to the screen's pixels.
    const QTransform& transform() const { return _transform; }
    /// How many pixels a unit of the object takes, as a mean of both axes.
    double scale() const;
    /// The part of the object that is being repainted: whatever lies outside may be skipped.
    QRectF visibleArea() const;
    /// While a mask is painted, the operations below make every fill opaque and leave lines out.
    bool isMask() const { return _isMask; }

    void fillPath(const QPainterPath& path, const QBrush& brush);
    /// `matrix` places the image. Without `repeat` its edge pixels go on outwards.
    void fillPath(const QPainterPath& path, const QImage& image, const QTransform& matrix, bool repeat, bool smooth);
    /// With round caps and joins, at least one pixel wide.
    void strokePath(const QPainterPath& path, double thickness, const QColor& color);

    enum class Sampling {
        Nearest,
        Smooth,    ///< a reduced image is averaged properly, and the result kept for the next time
        Fleeting,  ///< smooth, for an image that is shown once, such as a video frame
    };
    void drawImage(const QImage& image, const QRectF& target, Sampling sampling = Sampling::Smooth);

private:
    friend class BitmapData;
    friend class Renderer;
    friend class SettledChildren;

    void setState(const QTransform& transform, double opacity);
    void setClip(const QRect& clip);
    /// The painter, set up for the screen's pixels in place of the object's coordinates.
    QPainter& pixelPainter();
    void drawPixels(const QImage& image, QPoint at) { pixelPainter().drawImage(at, image); }
    bool isAxisAligned() const { return _transform.type() <= QTransform::TxScale; }
    bool drawsCrisply(const QPainterPath& path) const;
    void fillClamped(const QPainterPath& path, const QImage& image, const QTransform& matrix, bool smooth);

    QPainter _painter;
    QPoint _origin;
    QRect _clip;
    QTransform _transform;
    double _opacity = 1;
    bool _isMask;
};

QImage transparentImage(QSize size);

/// The rectangle that `path` outlines, when it is exactly one with its sides along the axes.
std::optional<QRectF> rectangleOf(const QPainterPath& path);

}  // namespace melvix::platform
