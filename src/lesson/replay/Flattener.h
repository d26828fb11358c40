#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"

namespace melvix::lesson {

/// Turns what lies on a drawing surface into pixels, which are all that the eraser can wipe.
///
/// The pixels are the bottom child of their surface, so they leave with a page and come back with it.
class Flattener {
public:
    /// Leaves the surface as it is once `limits::MAX_LESSON_INK_BYTES` are in use.
    void flatten(Container& surface, QSize size);
    /// Into pixels that the caller keeps for this surface. Once they no longer show on it, wherever they went with
    /// what they show, the surface gets new ones of the same size in their place.
    static void flatten(Container& surface, Ref<BitmapData>& pixels);
    static void wipe(const Container& surface, const QRect& area);
    static void wipeAll(const Container& surface);

private:
    class Layer;

    static Ref<Layer> layerOf(const Container& surface);
    static void drawInto(Container& surface, const Ref<Layer>& layer);

    const Ref<qint64> _bytesInUse = make<qint64>(0);
};

}  // namespace melvix::lesson
