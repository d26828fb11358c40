#pragma once

#include <QColor>
#include <QPainterPath>
#include <QTransform>

#include <optional>
#include <vector>

#include "platform/display/BitmapData.h"

namespace melvix::platform {

class Canvas;
class DisplayObject;

/// The vector drawing of a shape or sprite. Commands append to it, and only what they add is repainted.
/// Fills are even-odd. Lines have round caps and joins, and a line's alpha applies once however often it crosses
/// itself. A command with a coordinate that is not finite is ignored.
class Graphics : private BitmapData::Watcher {
public:
    explicit Graphics(DisplayObject& owner) : _owner(owner) {}
    Graphics(const Graphics&) = delete;
    ~Graphics() override;

    /// Forgets the drawing, the line style and the fill, and puts the pen at the origin.
    Graphics& clear();

    /// Lines are at least one pixel of the screen wide, so a thickness of 0 is a hairline; the most is 255.
    Graphics& lineStyle(double thickness, Rgb color = 0, double alpha = 1);
    Graphics& noLine();

    /// A fill shows as it is drawn, and lasts until `endFill` or the next one.
    Graphics& beginFill(Rgb color, double alpha = 1);
    /// `matrix` places the bitmap. Without `repeat` its edge pixels go on outwards. Later changes of its pixels show.
    Graphics& beginBitmapFill(Ref<BitmapData> bitmap, const QTransform& matrix = {}, bool repeat = true,
                              bool smooth = false);
    /// Closes the outline, with a line when there is a line style.
    Graphics& endFill();

    Graphics& moveTo(double x, double y);
    Graphics& lineTo(double x, double y);
    Graphics& moveTo(QPointF point) { return moveTo(point.x(), point.y()); }
    Graphics& lineTo(QPointF point) { return lineTo(point.x(), point.y()); }
    /// A quadratic curve.
    Graphics& curveTo(double controlX, double controlY, double x, double y);

    /// Negative sizes reach towards the upper left.
    Graphics& drawRect(double x, double y, double width, double height);
    /// The corners are quarters of an ellipse of the given size; a circle without its height.
    Graphics& drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                            std::optional<double> ellipseHeight = std::nullopt);
    Graphics& drawEllipse(double x, double y, double width, double height);
    Graphics& drawCircle(double x, double y, double radius);

    bool isEmpty() const { return _bounds.isNull(); }
    QRectF bounds() const { return _bounds; }
    /// Fills and lines count whatever their alpha.
    bool contains(QPointF point) const;
    /// The rectangle, when the drawing is nothing but one filled rectangle.
    std::optional<QRectF> rectangle() const;
    void paint(Canvas& canvas) const;

private:
    struct Line {
        double thickness;
        QColor color;
    };
    struct BitmapFill {
        Ref<BitmapData> bitmap;
        QTransform matrix;
        bool repeat;
        bool smooth;
    };
    /// One fill, or the lines of one style.
    struct Item {
        QPainterPath path;
        QRectF bounds;
        QColor color;
        std::optional<double> thickness;  ///< of a line
        std::unique_ptr<BitmapFill> bitmapFill;
    };
    static constexpr int NONE = -1;

    void pixelsChanged(const BitmapData& bitmap, const QRect& area) override;

    void startFill(Item fill);
    void closeOutline();
    template <class Append>
    Graphics& extend(const QRectF& area, QPointF end, Append append);
    Graphics& addFigure(const QPainterPath& figure);
    void unwatchBitmaps();

    DisplayObject& _owner;
    std::vector<Item> _items;
    std::optional<Line> _line;
    int _openFill = NONE;
    int _openLine = NONE;
    QPointF _pen;
    QPointF _outlineStart;
    QRectF _bounds;
};

}  // namespace melvix::platform
