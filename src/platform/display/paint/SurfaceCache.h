#pragma once

#include <QImage>
#include <QTransform>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Pixels that were painted for the screen and may serve again.
struct Surface {
    QImage image;
    QPoint origin;         ///< of its top-left pixel on the screen
    QTransform transform;  ///< with which it was painted
    bool whole = false;    ///< not cut to the screen, so it can be moved

    QRect area() const { return {origin, image.size()}; }
};

/// All such pixels of the process, within one budget of bytes; those unused for longest go first.
class SurfaceCache {
public:
    enum class Use { Layer, SettledChildren };
    using Key = std::pair<Use, uint64_t>;

    static Ref<Surface> find(Key key);
    static void keep(Key key, const Ref<Surface>& surface);
    static void drop(Key key);

    /// `image` averaged down to `size`.
    static QImage reduction(const QImage& image, QSize size);
    static void dropReductionsOf(const QImage& image);
};

}  // namespace melvix::platform
