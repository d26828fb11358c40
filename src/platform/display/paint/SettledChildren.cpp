#include "platform/display/paint/SettledChildren.h"

#include "platform/core/Clock.h"
#include "platform/display/paint/Renderer.h"

namespace melvix::platform {
namespace {

/// Fewer children are not worth a picture of the screen's size.
constexpr int FEWEST_CHILDREN = 8;
constexpr qint64 QUIET_MS = 500;
/// A child with more than this above it is in the picture whether it is quiet or not.
constexpr int MOST_LIVE_CHILDREN = 64;

}  // namespace

/// Qt blends a glyph's edges with the pixels beneath it, brightness corrected where they are opaque, and plainly into
/// the transparent picture; so a text would turn a shade darker once it settled. It stays out of the picture until it
/// is buried, and what lies above it with it. A picture cached as a whole draws its texts into pixels of its own.
bool SettledChildren::drawsGlyphs(const DisplayObject& object) {
    if (!object._visible || object._cacheAsBitmap) return false;
    if (object.drawsGlyphs()) return true;
    const Container* container = object.asContainer();
    return container &&
           std::ranges::any_of(container->_children, [](const auto& child) { return drawsGlyphs(*child); });
}

SettledChildren::SettledChildren(const Container& container)
    : _container(container), _key(SurfaceCache::Use::SettledChildren, container._id) {}

SettledChildren::~SettledChildren() {
    SurfaceCache::drop(_key);
}

int SettledChildren::draw(const Renderer& renderer, Canvas& canvas, const QTransform& transform) {
    auto surface = _count > 0 ? SurfaceCache::find(_key) : nullptr;
    if (!surface || transform != _transform || renderer.viewport() != _viewport) {
        unsettleFrom(0);
        if (_container.numChildren() < FEWEST_CHILDREN || !isReady(0)) return 0;

        _transform = transform;
        _viewport = renderer.viewport();
        surface = make<Surface>(Surface{transparentImage(_viewport.size()), _viewport.topLeft(), transform});
        SurfaceCache::keep(_key, surface);
        _stale.take();
    }
    if (!_stale.isEmpty() || isReady(_count)) update(renderer, *surface);

    canvas.setState({}, 1);
    canvas.drawPixels(surface->image, surface->origin);
    return _count;
}

void SettledChildren::update(const Renderer& renderer, Surface& surface) {
    const auto& children = _container._children;
    Canvas canvas(surface.image, surface.origin, _viewport);
    for (const QRect& area : _stale.take()) {
        canvas.setState({}, 1);
        canvas.setClip(area);
        QPainter& painter = canvas.pixelPainter();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (int index = 0; index < _count; ++index) renderer.drawChild(canvas, *children[index], {_transform});
    }

    canvas.setClip(_viewport);
    for (; isReady(_count); ++_count) {
        children[_count]->_settled = true;
        renderer.drawChild(canvas, *children[_count], {_transform});
    }
}

bool SettledChildren::isBuried(int index) const {
    return _container.numChildren() - index > MOST_LIVE_CHILDREN;
}

bool SettledChildren::isReady(int index) const {
    if (index >= _container.numChildren()) return false;
    if (isBuried(index)) return true;
    const DisplayObject& child = *_container._children[index];
    return Clock::now() - child._changedAt >= QUIET_MS && !drawsGlyphs(child);
}

void SettledChildren::childChanged(DisplayObject& child, const QRectF& area) {
    child._changedAt = Clock::now();
    if (!child._settled) return;

    markStale(area);
    if (const int index = _container.getChildIndex(&child); !isBuried(index)) unsettleFrom(index);
}

void SettledChildren::childLeaving(DisplayObject& child) {
    if (!std::exchange(child._settled, false)) return;
    markStale(child.extentInParent());
    if (--_count == 0) SurfaceCache::drop(_key);
}

void SettledChildren::unsettleFrom(int index) {
    for (int next = index; _count > index; ++next) childLeaving(*_container._children[next]);
}

void SettledChildren::markStale(const QRectF& area) {
    _stale.add(pixelsTouched(_transform.mapRect(area), _viewport));
}

}  // namespace melvix::platform
