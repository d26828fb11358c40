/*
 * Implements what the nodes of the display tree share: a transform kept both as a matrix and as
 * separate scales, rotation and skew, the appearance settings, and the way a change travels up to
 * the stage. A change ends in `repaintInParent`, which maps the area from parent to parent, widens
 * extents and drops cached layers on the way, and finally invalidates the stage or repaints the
 * object that a mask serves. A change that alters where an object paints is repainted before and
 * after, so that the old place is cleared too.
 */
#include "platform/display/DisplayObject.h"

#include <QtMath>

#include <algorithm>

#include "platform/core/UncaughtErrors.h"
#include "platform/display/Stage.h"
#include "platform/display/input/HitTester.h"
#include "platform/display/input/InputRouter.h"
#include "platform/display/paint/PixelEffects.h"
#include "platform/display/paint/SettledChildren.h"
#include "platform/display/paint/SurfaceCache.h"

namespace melvix::platform {
namespace {

uint64_t lastId = 0;

template <class... Values>
bool finite(Values... values) {
    return (std::isfinite(values) && ...);
}

double wrapDegrees(double degrees) {
    // Rounds to the nearest even count of turns at a tie: 270 becomes -90, 180 stays 180, and 540
    // becomes -180.
    return std::remainder(degrees, 360);
}

/// The unit vector at an angle, exact at the right angles so that such objects stay aligned with the pixels.
QPointF direction(double degrees) {
    const QTransform turn = QTransform().rotate(wrapDegrees(degrees) == -180 ? 180 : wrapDegrees(degrees));
    return {turn.m11(), turn.m12()};
}

}  // namespace

DisplayObject::DisplayObject() : _id(++lastId) {}

// The mask may live on, so its pointer back is cleared. The other direction needs nothing, because
// a masked object holds a reference to its mask.
DisplayObject::~DisplayObject() {
    if (_mask) _mask->_masked = nullptr;
    dropLayer();
}

QString DisplayObject::name() const {
    return _name ? *_name : "instance" + QString::number(_id);
}

void DisplayObject::removeFromParent() {
    if (_parent) _parent->removeChild(refOf(this));
}

EventDispatcher* DisplayObject::eventParent() const {
    return _parent;
}

void DisplayObject::setPosition(double x, double y) {
    if (finite(x, y)) place({_matrix.m11(), _matrix.m12(), _matrix.m21(), _matrix.m22(), x, y});
}

void DisplayObject::setScale(double scaleX, double scaleY) {
    if (finite(scaleX, scaleY)) setAxes({scaleX, scaleY, _axes.rotation, _axes.skew});
}

void DisplayObject::setRotation(double degrees) {
    if (finite(degrees)) setAxes({_axes.scaleX, _axes.scaleY, wrapDegrees(degrees), _axes.skew});
}

void DisplayObject::setAxes(const Axes& axes) {
    // Stored even if the matrix comes out the same: at scale 0 a new rotation changes no matrix,
    // yet must be there when the scale grows again.
    _axes = axes;
    const QPointF across = direction(axes.rotation) * axes.scaleX;
    const QPointF down = direction(axes.rotation + axes.skew) * axes.scaleY;
    // The y axis is the `down` vector turned by a further 90 degrees. Scales 2 and 3 at rotation
    // 90 give across (0, 2) and down (0, 3), hence the matrix rows (0, 2) and (-3, 0).
    place({across.x(), across.y(), -down.y(), down.x(), x(), y()});
}

void DisplayObject::setMatrix(const QTransform& m) {
    if (!finite(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy())) return;

    // A mirrored matrix is read as a negative y scale. Flipping x alone (-1, 1) thus becomes
    // scales 1 and -1 at rotation 180, which builds the same matrix.
    const double mirror = m.determinant() < 0 ? -1 : 1;
    const double rotation = qRadiansToDegrees(std::atan2(m.m12(), m.m11()));
    const double downRotation = qRadiansToDegrees(std::atan2(-m.m21() * mirror, m.m22() * mirror));
    _axes = {std::hypot(m.m11(), m.m12()), std::hypot(m.m21(), m.m22()) * mirror, rotation, downRotation - rotation};
    place(m);
}

void DisplayObject::place(const QTransform& matrix) {
    if (matrix == _matrix) return;
    repaint();
    _matrix = matrix;
    repaint();
}

QTransform DisplayObject::concatenatedMatrix() const {
    // Qt applies the left factor first: the object's own matrix, then those of its ancestors.
    return _parent ? _matrix * _parent->concatenatedMatrix() : _matrix;
}

QSizeF DisplayObject::pixelScale() const {
    const QTransform matrix = concatenatedMatrix();
    const QSizeF screen = Stage::pixelScale();
    return {std::hypot(matrix.m11(), matrix.m12()) * screen.width(),
            std::hypot(matrix.m21(), matrix.m22()) * screen.height()};
}

QPointF DisplayObject::mousePosition() const {
    return globalToLocal(_stage ? _stage->input().pointerPosition() : QPointF());
}

QRectF DisplayObject::getBounds(const DisplayObject* space) const {
    if (space == this) return localBounds();
    if (space && space == _parent) return boundsInParent();
    const QTransform fromStage = space ? space->concatenatedMatrix().inverted() : QTransform();
    return (concatenatedMatrix() * fromStage).mapRect(localBounds());
}

void DisplayObject::setWidth(double width) {
    const double unscaled = QTransform().rotate(rotation()).mapRect(localBounds()).width();
    // Keeps the sign, so a mirrored object stays mirrored: unrotated content 50 wide at scale -2,
    // set to 200, gets scale -4.
    if (unscaled > 0 && width >= 0) setScaleX(std::copysign(width / unscaled, scaleX()));
}

void DisplayObject::setHeight(double height) {
    const double unscaled = QTransform().rotate(rotation()).mapRect(localBounds()).height();
    if (unscaled > 0 && height >= 0) setScaleY(std::copysign(height / unscaled, scaleY()));
}

bool DisplayObject::hitTestPoint(QPointF stagePoint, bool shapeFlag) const {
    return shapeFlag ? HitTester::covers(*this, globalToLocal(stagePoint)) : getBounds(nullptr).contains(stagePoint);
}

void DisplayObject::setAlpha(double alpha) {
    if (!finite(alpha)) return;
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (std::exchange(_alpha, alpha) != alpha) repaint();
}

// `repaintInParent` stops at a hidden object, so for one that is no mask the first repaint counts
// when hiding and the second when showing.
void DisplayObject::setVisible(bool visible) {
    if (visible == _visible) return;
    repaint();
    _visible = visible;
    repaint();
}

void DisplayObject::setMask(Ref<DisplayObject> mask) {
    if (mask == _mask) return;
    // Follows the way of a repaint: from a mask to the object it serves, otherwise to the parent.
    // A mask found on this way would close a circle, and repaints would never end.
    for (const DisplayObject* node = this; node; node = node->_masked ? node->_masked : node->_parent) {
        if (node == mask.get()) throw Error("[DisplayObject] an object cannot be masked by itself or its container");
    }
    if (mask && mask->_masked) mask->_masked->setMask(nullptr);

    if (const auto former = std::exchange(_mask, std::move(mask))) {
        // Cleared before the repaint, which then goes to the former mask's own parent, where it is
        // drawn again.
        former->_masked = nullptr;
        former->repaint();
    }
    if (_mask) {
        // Repaints the place where the mask was drawn as an ordinary object; once `_masked` is
        // set, its repaints go to the masked object instead.
        _mask->repaint();
        _mask->_masked = this;
    }
    repaint();
}

// Needs a mask. A child's matrix serves as it is, a sibling goes through the shared parent, and
// anything else through the root of the tree.
QTransform DisplayObject::maskToLocal() const {
    if (_mask->_parent == this) return _mask->_matrix;
    if (!_mask->_parent || _mask->_parent == _parent) return _mask->_matrix * _matrix.inverted();
    return _mask->concatenatedMatrix() * concatenatedMatrix().inverted();
}

void DisplayObject::setFilters(std::vector<Filter> filters) {
    if (filters == _filters) return;
    // The filters' reach is part of the extent, so the old and the new reach each need a repaint.
    // A colour transform leaves the extent alone and needs just one.
    repaint();
    _filters = std::move(filters);
    dropLayer();
    repaint();
}

void DisplayObject::setColorTransform(const ColorTransform& transform) {
    if (transform == colorTransform()) return;
    _colorTransform = transform == ColorTransform() ? nullptr : std::make_unique<ColorTransform>(transform);
    dropLayer();
    repaint();
}

void DisplayObject::setCacheAsBitmap(bool cache) {
    if (std::exchange(_cacheAsBitmap, cache) == cache) return;
    dropLayer();
    repaint();
}

void DisplayObject::contentChanged(const QRectF& area) {
    growExtent(area);
    dropLayer();
    repaintInParent(withFilterReach(area, _filters));
}

QRectF DisplayObject::extent() const {
    // `_extent` is measured when first asked for and stored without the filters' margin, so that
    // new filters need no new measuring.
    if (!std::exchange(_extentKnown, true)) _extent = measureExtent();
    return withFilterReach(_extent, _filters);
}

void DisplayObject::growExtent(const QRectF& area) {
    if (!_extentKnown) return;

    // Growing is cheap but never shrinks, and measuring visits every child; so measure once in as many changes.
    const Container* container = asContainer();
    // With 10 children, ten changes are united into the extent, and the eleventh has it measured
    // anew. An object that is no container forgets its extent at once.
    if (container && ++_extentGrowths <= container->numChildren()) {
        _extent |= area;
    } else {
        _extentGrowths = 0;
        _extentKnown = false;
    }
}

void DisplayObject::repaint() {
    if (_parent || _masked) repaintInParent(extent());
}

void DisplayObject::repaintInParent(QRectF area) {
    DisplayObject* node = this;
    for (; !node->_masked && node->_visible && node->_parent; node = node->_parent) {
        Container& parent = *node->_parent;
        area = node->_matrix.mapRect(area);
        parent.growExtent(area);
        parent.dropLayer();
        if (parent._settledChildren) parent._settledChildren->childChanged(*node, area);
        // Widened only after `growExtent`, because the parent's stored extent excludes its own
        // filters; the next parent up must see them.
        area = withFilterReach(area, parent._filters);
    }
    // A changed mask can alter any part of what it uncovers, so the whole masked object is
    // repainted. A walk that ended at a hidden object below the stage, or at a root off the stage,
    // invalidates nothing.
    if (node->_masked) {
        node->_masked->repaint();
    } else if (node == _stage) {
        _stage->invalidate(area);
    }
}

void DisplayObject::dropLayer() {
    if (std::exchange(_hasLayer, false)) SurfaceCache::drop({SurfaceCache::Use::Layer, _id});
}

}  // namespace melvix::platform
