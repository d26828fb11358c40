#pragma once

#include <span>
#include <unordered_set>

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
    /// Objects whose own content (their drawing, picture or text) is left out, and only their children painted.
    using Bare = std::unordered_set<const DisplayObject*>;

    /// A picture of `area` of the object, on nothing, leaving out the own content of those that are `bare`. The caches,
    /// which belong to the screen, are left alone.
    static QImage picture(const DisplayObject& object, const QTransform& toPixels, const QRect& area,
                          const Bare* bare = nullptr);

    /// How an object's coordinates and colours come out on the screen.
    struct Placement {
        QTransform transform;
        double opacity = 1;
    };

    void drawChild(Canvas& canvas, const DisplayObject& child, const Placement& parent) const;
    /// The pixels that can ever be seen.
    const QRect& viewport() const { return _viewport; }

private:
    Renderer(const QRect& viewport, bool usesCaches, const Bare* bare = nullptr)
        : _viewport(viewport), _usesCaches(usesCaches), _bare(bare) {}

    void drawMasked(Canvas& canvas, const DisplayObject& object, const Placement& placement) const;
    void drawThroughStencil(Canvas& canvas, const DisplayObject& object, const Placement& placement,
                            const QTransform& maskToPixels) const;
    void drawWithEffects(Canvas& canvas, const DisplayObject& object, const Placement& placement) const;
    Ref<Surface> findLayer(const DisplayObject& object, const QTransform& transform) const;
    Ref<Surface> paintLayer(const DisplayObject& object, const QTransform& transform) const;
    void drawTree(Canvas& canvas, const DisplayObject& object, const Placement& placement) const;

    QRect _viewport;
    bool _usesCaches;
    const Bare* _bare;
};

}  // namespace melvix::platform
