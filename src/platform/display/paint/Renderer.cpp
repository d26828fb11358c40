/*
 * Paints a display tree into an image, from the bottom up. drawChild culls and places a child,
 * drawMasked limits it to its mask, drawWithEffects goes through a separate layer where effects
 * need one, and drawTree paints the content and then calls drawChild for the children. Opacity and
 * transform travel down in the Placement. With caches in use, finished layers are kept in
 * SurfaceCache and found again by object id.
 */
#include "platform/display/paint/Renderer.h"

#include "platform/display/paint/PixelEffects.h"
#include "platform/display/paint/SettledChildren.h"

namespace melvix::platform {
namespace {

/// An object is kept whole, and so can move without being painted again, up to this many screens.
constexpr double LARGEST_WHOLE_LAYER = 2;
/// How far around the screen a larger one is painted, for what its filters carry inwards.
constexpr int CUT_LAYER_MARGIN = 32;
const QRect ANYWHERE(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);

// Multiplies as double, since an area as large as ANYWHERE would overflow an int.
double pixelsOf(const QRect& area) {
    return double(area.width()) * area.height();
}

QPointF translationOf(const QTransform& transform) {
    return {transform.dx(), transform.dy()};
}

// Compares all but the translation: a layer painted with the same scale and rotation can be reused
// by moving it.
bool sameShape(const QTransform& a, const QTransform& b) {
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22();
}

}  // namespace

// The root goes straight to drawTree, so its own visibility, alpha, mask and filters play no part
// here.
void Renderer::repaint(const DisplayObject& root, const QTransform& toPixels, Rgb ground, QImage& picture,
                       std::span<const QRect> areas) {
    const Renderer renderer(picture.rect(), true);
    Canvas canvas(picture, {}, picture.rect());
    for (const QRect& area : areas) {
        // Drawing the previous area left its transform and opacity on the canvas.
        canvas.setState({}, 1);
        canvas.setClip(area);
        canvas.pixelPainter().fillRect(area, QColor::fromRgb(ground));
        renderer.drawTree(canvas, root, {toPixels});
    }
}

// Starts at drawMasked, so the object's mask and effects apply, but not its visibility or alpha,
// which drawChild handles.
QImage Renderer::picture(const DisplayObject& object, const QTransform& toPixels, const QRect& area, const Bare* bare) {
    QImage image = transparentImage(area.size());
    {
        Canvas canvas(image, area.topLeft(), area);
        Renderer(area, false, bare).drawMasked(canvas, object, {toPixels});
    }
    return image;
}

void Renderer::drawChild(Canvas& canvas, const DisplayObject& child, const Placement& parent) const {
    // In a mask the shape counts and not the opacity, so a child with alpha 0 is still drawn
    // there.
    if (!child._visible || child._masked || (child._alpha == 0 && !canvas.isMask())) return;

    // Qt applies the left matrix first: from the child to its parent, then on to pixels.
    const QTransform transform = child._matrix * parent.transform;
    if (pixelsTouched(transform.mapRect(child.extent()), canvas._clip).isEmpty() || !transform.isInvertible()) return;
    drawMasked(canvas, child, {transform, parent.opacity * child._alpha});
}

void Renderer::drawMasked(Canvas& canvas, const DisplayObject& object, const Placement& placement) const {
    if (!object._mask) return drawWithEffects(canvas, object, placement);

    const DisplayObject& mask = *object._mask;
    const QTransform maskToPixels = object.maskToLocal() * placement.transform;
    const bool hasChildren = mask.asContainer() && mask.asContainer()->numChildren() > 0;
    const auto rectangle = mask.contentRectangle();
    // A rectangle that is at most moved and scaled can be a clip, which saves the two images of a
    // stencil.
    if (!rectangle || hasChildren || maskToPixels.type() > QTransform::TxScale) {
        return drawThroughStencil(canvas, object, placement, maskToPixels);
    }

    const QRect outer = canvas._clip;
    const QRectF shown = maskToPixels.mapRect(*rectangle) & outer;
    // Rounds to whole pixels; the last one is taken off because a QRect includes its bottom-right
    // corner. From 10.4 to 20.6 gives pixels 10 to 20.
    const QRect inner(shown.topLeft().toPoint(), shown.bottomRight().toPoint() - QPoint(1, 1));
    if (inner.isEmpty()) return;
    canvas.setClip(inner);
    drawWithEffects(canvas, object, placement);
    canvas.setClip(outer);
}

void Renderer::drawThroughStencil(Canvas& canvas, const DisplayObject& object, const Placement& placement,
                                  const QTransform& maskToPixels) const {
    const QRect area = pixelsTouched(placement.transform.mapRect(object.extent()), canvas._clip) &
                       pixelsTouched(maskToPixels.mapRect(object._mask->extent()), canvas._clip);
    if (area.isEmpty() || !maskToPixels.isInvertible()) return;

    QImage stencil = transparentImage(area.size());
    QImage content = transparentImage(area.size());
    {
        Canvas stencilCanvas(stencil, area.topLeft(), area, true);
        drawTree(stencilCanvas, *object._mask, {maskToPixels});
        Canvas contentCanvas(content, area.topLeft(), area, canvas.isMask());
        drawWithEffects(contentCanvas, object, placement);
        // Drawing the object changed the canvas's state. DestinationIn then keeps the content in
        // proportion to the stencil's alpha.
        contentCanvas.setState({}, 1);
        contentCanvas._painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        contentCanvas.drawPixels(stencil, area.topLeft());
    }
    // The content already carries the placement's opacity, so it is drawn at 1 to avoid applying
    // it twice.
    canvas.setState({}, 1);
    canvas.drawPixels(content, area.topLeft());
}

void Renderer::drawWithEffects(Canvas& canvas, const DisplayObject& object, const Placement& placement) const {
    const bool layered = !object._filters.empty() || object._colorTransform || (object._cacheAsBitmap && _usesCaches);
    // Masks skip layers and with them filters and colour transforms. Without caches,
    // _cacheAsBitmap alone does not call for a layer either.
    if (!layered || canvas.isMask()) return drawTree(canvas, object, placement);

    auto layer = findLayer(object, placement.transform);
    if (!layer) layer = paintLayer(object, placement.transform);
    if (!layer) return;

    // A layer painted at dx 10 and now wanted at 14.6 moves by 5 whole pixels, so it is not
    // resampled.
    const QPointF moved = translationOf(placement.transform) - translationOf(layer->transform);
    // The layer was painted at full opacity, so fading needs no repaint and overlapping children
    // do not show through each other.
    canvas.setState({}, placement.opacity);
    canvas.drawPixels(layer->image, layer->origin + moved.toPoint());
}

Ref<Surface> Renderer::findLayer(const DisplayObject& object, const QTransform& transform) const {
    if (!_usesCaches || !object._hasLayer) return nullptr;
    auto layer = SurfaceCache::find({SurfaceCache::Use::Layer, object._id});
    if (!layer || !sameShape(layer->transform, transform)) return nullptr;

    const QRect needed = pixelsTouched(transform.mapRect(object.extent()), _viewport);
    // A whole layer fits any translation. One that was cut must have the very same transform and
    // cover what is needed now.
    return layer->whole || (layer->transform == transform && layer->area().contains(needed)) ? layer : nullptr;
}

Ref<Surface> Renderer::paintLayer(const DisplayObject& object, const QTransform& transform) const {
    const QRect full = pixelsTouched(transform.mapRect(object.extent()), ANYWHERE);
    // With a viewport of 800 by 600, up to 960000 pixels are kept whole. Without caches nothing is
    // reused, so painting more than the viewport would be wasted.
    const bool whole = _usesCaches && pixelsOf(full) <= LARGEST_WHOLE_LAYER * pixelsOf(_viewport);
    const QRect area = whole ? full : full & (_viewport + QMargins(1, 1, 1, 1) * CUT_LAYER_MARGIN);
    if (area.isEmpty()) return nullptr;

    auto layer = make<Surface>(Surface{transparentImage(area.size()), area.topLeft(), transform, whole});
    {
        Canvas canvas(layer->image, layer->origin, area);
        // The layer's area becomes the viewport, so that nested layers are cut to it and not to
        // the screen.
        Renderer(area, _usesCaches, _bare).drawTree(canvas, object, {transform});
    }
    // The colour transform comes first, so filter colours are not altered by it; each filter then
    // works on the result of the one before.
    if (object._colorTransform) applyColorTransform(layer->image, *object._colorTransform);
    for (const Filter& filter : object._filters) applyFilter(layer->image, filter, transform);

    if (_usesCaches) {
        SurfaceCache::keep({SurfaceCache::Use::Layer, object._id}, layer);
        object._hasLayer = true;
    }
    return layer;
}

void Renderer::drawTree(Canvas& canvas, const DisplayObject& object, const Placement& placement) const {
    canvas.setState(placement.transform, placement.opacity);
    if (!_bare || !_bare->contains(&object)) object.paintContent(canvas);

    const Container* container = object.asContainer();
    if (!container) return;
    int index = 0;
    // The settled picture is painted at full opacity, hence the conditions. If it stands for 12 of
    // 40 children, the loop goes on with index 12.
    if (container->_settledChildren && _usesCaches && placement.opacity == 1 && !canvas.isMask()) {
        index = container->_settledChildren->draw(*this, canvas, placement.transform);
    }
    for (; index < container->numChildren(); ++index) drawChild(canvas, *container->_children[index], placement);
}

}  // namespace melvix::platform
