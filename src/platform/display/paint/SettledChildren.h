#pragma once

#include "platform/display/paint/DirtyRegion.h"
#include "platform/display/paint/SurfaceCache.h"

namespace melvix::platform {

class Canvas;
class Container;
class DisplayObject;
class Renderer;

/// Keeps the bottom children of a container, those that have stopped changing, as one picture.
class SettledChildren {
public:
    explicit SettledChildren(const Container& container);
    SettledChildren(const SettledChildren&) = delete;
    ~SettledChildren();

    /// Brings the picture up to date and draws it. Returns how many children it stands for.
    int draw(const Renderer& renderer, Canvas& canvas, const QTransform& transform);

    /// `area` is in the container's coordinates.
    void childChanged(DisplayObject& child, const QRectF& area);
    /// Before a child is taken from its place.
    void childLeaving(DisplayObject& child);
    /// Takes the children from `index` on out of the picture.
    void unsettleFrom(int index);

private:
    static bool drawsGlyphs(const DisplayObject& object);
    bool isBuried(int index) const;
    bool isReady(int index) const;
    void update(const Renderer& renderer, Surface& surface);
    void markStale(const QRectF& area);

    const Container& _container;
    SurfaceCache::Key _key;
    int _count = 0;
    QTransform _transform;
    QRect _viewport;
    DirtyRegion _stale;
};

}  // namespace melvix::platform
