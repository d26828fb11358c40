#pragma once

#include <QRectF>
#include <QTransform>

#include <optional>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Effects.h"

namespace melvix::platform {

class Canvas;
class Container;
class Stage;

/// A node of the display tree. Make it with `make<T>()`; it lives for as long as a parent or anybody else holds it.
///
/// It sends ADDED and REMOVED (which bubble), ADDED_TO_STAGE, and REMOVED_FROM_STAGE while `stage()` is still valid.
/// Setters ignore values that are not finite.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    /// "instance" and a number until a name is given.
    QString name() const;
    void setName(const QString& name) { _name = name; }

    Container* parent() const { return _parent; }
    Stage* stage() const { return _stage; }
    /// Nothing happens without a parent. May destroy the object, when the parent was its last holder.
    void removeFromParent();

    double x() const { return _matrix.dx(); }
    double y() const { return _matrix.dy(); }
    QPointF position() const { return {x(), y()}; }
    void setX(double x) { setPosition(x, y()); }
    void setY(double y) { setPosition(x(), y); }
    void setPosition(double x, double y);
    void setPosition(QPointF point) { setPosition(point.x(), point.y()); }

    double scaleX() const { return _axes.scaleX; }
    double scaleY() const { return _axes.scaleY; }
    void setScaleX(double scale) { setScale(scale, scaleY()); }
    void setScaleY(double scale) { setScale(scaleX(), scale); }
    void setScale(double scaleX, double scaleY);

    /// Clockwise degrees about the origin, from -180 to 180.
    double rotation() const { return _axes.rotation; }
    void setRotation(double degrees);

    /// From the object's coordinates to its parent's.
    const QTransform& matrix() const { return _matrix; }
    void setMatrix(const QTransform& matrix);
    /// From the object's coordinates to the stage's, or to those around the root of a tree that is off the stage.
    QTransform concatenatedMatrix() const;
    QPointF localToGlobal(QPointF point) const { return concatenatedMatrix().map(point); }
    /// The screen's pixels to one of its units, across and down, as it stands now; off the stage, as if its tree
    /// stood at the stage's origin.
    QSizeF pixelScale() const;
    QPointF globalToLocal(QPointF point) const { return concatenatedMatrix().inverted().map(point); }

    /// The pointer in the object's coordinates.
    QPointF mousePosition() const;
    double mouseX() const { return mousePosition().x(); }
    double mouseY() const { return mousePosition().y(); }

    /// What the object and its children draw, hidden ones and stroke widths included, masks and filters aside.
    virtual QRectF localBounds() const { return contentBounds(); }
    QRectF boundsInParent() const { return _matrix.mapRect(localBounds()); }
    /// The same in the coordinates of `space`; null means the stage's.
    QRectF getBounds(const DisplayObject* space) const;

    /// The size of `boundsInParent`. Assigning it scales the object, unless that draws nothing.
    virtual double width() const { return boundsInParent().width(); }
    virtual double height() const { return boundsInParent().height(); }
    virtual void setWidth(double width);
    virtual void setHeight(double height);

    /// Whether a stage point lies on what is drawn (`shapeFlag`), or only within the bounds.
    bool hitTestPoint(QPointF stagePoint, bool shapeFlag = false) const;

    /// From 0 to 1. It multiplies into each child, and does not affect hit tests.
    double alpha() const { return _alpha; }
    void setAlpha(double alpha);
    bool visible() const { return _visible; }
    void setVisible(bool visible);

    /// The object shows, and is hit, only where the mask has fills, whatever their alpha. The mask is not drawn.
    /// It is best a child or a sibling; one without a parent counts as a sibling. A mask serves one object.
    const Ref<DisplayObject>& mask() const { return _mask; }
    void setMask(Ref<DisplayObject> mask);

    const std::vector<Filter>& filters() const { return _filters; }
    void setFilters(std::vector<Filter> filters);
    ColorTransform colorTransform() const { return _colorTransform ? *_colorTransform : ColorTransform(); }
    void setColorTransform(const ColorTransform& transform);

    /// Keeps the drawing as pixels of the screen's resolution until something in it changes or it is scaled.
    /// For what is costly to draw and seldom changes.
    bool cacheAsBitmap() const { return _cacheAsBitmap; }
    void setCacheAsBitmap(bool cache);

protected:
    // What a class of the platform implements to draw. All of it is in the object's own coordinates, without children.

    virtual QRectF contentBounds() const { return {}; }
    virtual void paintContent(Canvas&) const {}
    virtual bool contentContains(QPointF point) const { return contentBounds().contains(point); }
    /// The rectangle, when the content is exactly one: such a mask costs nothing.
    virtual std::optional<QRectF> contentRectangle() const { return std::nullopt; }

    /// Call after the content changed within `area`, which must cover what vanished as well as what appeared.
    void contentChanged(const QRectF& area);
    /// Runs `change`, and repaints the content's bounds from before and after it.
    template <class Change>
    void changeContent(Change change) {
        const QRectF before = contentBounds();
        change();
        contentChanged(before.united(contentBounds()));
    }

    EventDispatcher* eventParent() const override;

private:
    friend class Container;
    friend class Graphics;
    friend class HitTester;
    friend class Renderer;
    friend class SettledChildren;
    friend class Stage;

    /// Kept beside the matrix, which forgets the rotation at scale 0 and cannot tell which axis was mirrored.
    struct Axes {
        double scaleX = 1;
        double scaleY = 1;
        double rotation = 0;
        double skew = 0;  ///< how much further than the x axis the y axis is turned
    };

    virtual const Container* asContainer() const { return nullptr; }
    virtual QRectF measureExtent() const { return contentBounds(); }
    /// Whether the content is text, whose glyphs Qt blends with the pixels beneath (see `SettledChildren`).
    virtual bool drawsGlyphs() const { return false; }

    void setAxes(const Axes& axes);
    void place(const QTransform& matrix);
    QTransform maskToLocal() const;

    /// At least all that is painted, filters included, in the object's coordinates.
    QRectF extent() const;
    QRectF extentInParent() const { return _matrix.mapRect(extent()); }
    void growExtent(const QRectF& area);
    /// Has the whole object repainted where it is now.
    void repaint();
    void repaintInParent(QRectF area);
    void dropLayer();

    uint64_t _id;
    std::optional<QString> _name;
    Container* _parent = nullptr;
    Stage* _stage = nullptr;
    QTransform _matrix;
    Axes _axes;
    double _alpha = 1;
    Ref<DisplayObject> _mask;
    DisplayObject* _masked = nullptr;
    std::vector<Filter> _filters;
    std::unique_ptr<ColorTransform> _colorTransform;
    mutable QRectF _extent;  ///< without the filters' margin
    qint64 _changedAt = 0;   ///< kept only under a parent that caches its settled children
    int _extentGrowths = 0;
    mutable bool _extentKnown = false;
    mutable bool _hasLayer = false;
    bool _visible = true;
    bool _cacheAsBitmap = false;
    bool _settled = false;
    bool _announced = false;  ///< has been told of the stage, and not yet of leaving it
    bool _leaving = false;
};

}  // namespace melvix::platform
