#include "classroom/board/FlattenedInk.h"

#include "classroom/PeerLimits.h"
#include "classroom/tools/ToolShower.h"
#include "platform/display/Bitmap.h"

namespace melvix::classroom {
namespace {

/// The pixels of a layer's flattened ink.
class FlattenedInk : public Bitmap {
public:
    using Bitmap::Bitmap;
};

/// The picture that earlier ink went into, or null.
Ref<FlattenedInk> pictureOf(const Container& layer) {
    for (const auto& child : layer.children()) {
        if (auto picture = as<FlattenedInk>(child)) return picture;
    }
    return nullptr;
}

/// What may become pixels, oldest first, up to `count`. Only what lies above the picture can be painted over it.
std::vector<Ref<DisplayObject>> flattenable(const Container& layer, const Ref<FlattenedInk>& picture, int count,
                                            bool pictures) {
    const auto children = layer.children();
    const bool erasing = std::ranges::any_of(children, [](const auto& child) {
        const auto renderer = as<ToolShower>(child);
        return renderer && renderer->erases();
    });
    std::vector<Ref<DisplayObject>> found;
    for (int index = picture ? layer.getChildIndex(picture) + 1 : 0; index < int(children.size()); ++index) {
        if (int(found.size()) == count) break;
        const auto& child = children[size_t(index)];
        const auto renderer = as<ToolShower>(child);
        // So many shapes later, a text that still types itself out, or a stroke still redrawn at its pace, shows whole.
        if (renderer) renderer->finish();
        const bool settled = renderer ? renderer->isSettled() && (pictures || !renderer->holdsPicture())
                                      // An eraser's picture of the layer, once it has stopped rubbing it out.
                                      : as<Bitmap>(child) && !erasing;
        if (settled) found.push_back(child);
    }
    return found;
}

void flatten(Container& layer, Ref<FlattenedInk> picture, QSize size, QSizeF pixels,
             const std::vector<Ref<DisplayObject>>& ink) {
    if (ink.empty()) return;
    // A new picture takes the place of the oldest ink that goes into it.
    if (!picture) {
        const QSize held = inkPixels(size, pixels);
        picture = make<FlattenedInk>(make<BitmapData>(held.width(), held.height()), QSizeF(size));
        layer.addChildAt(picture, layer.getChildIndex(ink.front()));
    }
    const QSize held = picture->bitmapData()->size();

    // What stays is hidden while the layer is painted, and so is the picture, which the painting adds to.
    std::vector<Ref<DisplayObject>> hidden;
    for (const auto& child : layer.children()) {
        if (child->visible() && std::ranges::find(ink, child) == ink.end()) hidden.push_back(child);
    }
    for (const auto& child : hidden) child->setVisible(false);
    picture->bitmapData()->draw(layer, QTransform::fromScale(double(held.width()) / std::max(1, size.width()),
                                                             double(held.height()) / std::max(1, size.height())));
    for (const auto& child : hidden) child->setVisible(true);

    for (const auto& child : ink) layer.removeChild(child);
}

}  // namespace

void boundLayer(Container& layer, QSize size, QSizeF pixels) {
    constexpr int most = peer_limits::MAX_LAYER_SHAPES;
    // The newest half stays as it came, so that a layer is painted once for so many shapes.
    for (const bool pictures : {false, true}) {
        const int over = layer.numChildren() - most / 2;
        if (layer.numChildren() <= most) return;
        const auto picture = pictureOf(layer);
        flatten(layer, picture, size, pixels, flattenable(layer, picture, over, pictures));
    }
}

}  // namespace melvix::classroom
