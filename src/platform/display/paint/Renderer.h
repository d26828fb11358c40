#pragma once

#include <span>

#include "platform/display/Container.h"
#include "platform/display/paint/Canvas.h"
#include "platform/display/paint/DirtyRegion.h"
#include "platform/display/paint/SurfaceCache.h"

namespace melvix::platform {

/// Walks a display tree and paints the part of it that lies within a canvas's clip.
class Renderer {
public:
    /// Paints `areas` of a screen's picture afresh, using and filling the caches.
    static void repaint(const DisplayObject& root, const QTransform& toPixels, Rgb ground, QImage& picture,
                        std::span<const QRect> areas);
    /// A picture of `area` of the object, on nothing. The caches, which belong to the screen, are left alone.
    static QImage picture(const DisplayObject& object, const QTransform& toPixels, const QRect& area);

    /// How an object's coordinates and colours come out on the screen.
    struct Placement {
        QTransform transform;
        double opacity = 1;
    };

    void drawChild(Canvas& canvas, const DisplayObject& child, const Placement& parent) const;
    /// The pixels that can ever be seen.
    const QRect& viewport() const { return _viewport; }

private:
    Renderer(const QRect& viewport, bool usesCaches) : _viewport(viewport), _usesCaches(usesCaches) {}

    void drawMasked(Canvas& canvas, const DisplayObject& object, const Placement& placement) const;
    void drawThroughStencil(Canvas& canvas, const DisplayObject& object, const Placement& placement,
                            const QTransform& maskToPixels) const;
    void drawWithEffects(Canvas& canvas, const DisplayObject& object, const Placement& placement) const;
    Ref<Surface> findLayer(const DisplayObject& object, const QTransform& transform) const;
    Ref<Surface> paintLayer(const DisplayObject& object, const QTransform& transform) const;
    void drawTree(Canvas& canvas, const DisplayObject& object, const Placement& placement) const;

    QRect _viewport;
    bool _usesCaches;
};

}  // namespace melvix::platform
