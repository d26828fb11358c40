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

/// What may become pixels, oldest first, up to the newest that the layer keeps as they came.
std::vector<Ref<DisplayObject>> flattenable(const Container& layer, int count, bool pictures) {
    const auto children = layer.children();
    const bool erasing = std::ranges::any_of(children, [](const auto& child) {
        const auto renderer = as<ToolShower>(child);
        return renderer && renderer->erases();
    });
    std::vector<Ref<DisplayObject>> found;
    for (const auto& child : children) {
        if (int(found.size()) == count) break;
        const auto renderer = as<ToolShower>(child);
        // So many shapes later, a text that still types itself out shows whole.
        if (renderer) renderer->finishTyping();
        const bool settled = renderer ? renderer->isSettled() && (pictures || !renderer->holdsPicture())
                                      // An eraser's picture of the layer, once it has stopped rubbing it out.
                                      : as<Bitmap>(child) && !as<FlattenedInk>(child) && !erasing;
        if (settled) found.push_back(child);
    }
    return found;
}

void flatten(Container& layer, QSize size, const std::vector<Ref<DisplayObject>>& ink) {
    if (ink.empty()) return;
    auto picture = as<FlattenedInk>(layer.getChildAt(0));
    if (!picture) picture = make<FlattenedInk>(make<BitmapData>(size.width(), size.height()));

    // What stays is hidden while the layer is painted, and so is the picture, which the painting adds to.
    std::vector<Ref<DisplayObject>> hidden;
    for (const auto& child : layer.children()) {
        if (child->visible() && std::ranges::find(ink, child) == ink.end()) hidden.push_back(child);
    }
    for (const auto& child : hidden) child->setVisible(false);
    picture->bitmapData()->draw(layer);
    for (const auto& child : hidden) child->setVisible(true);

    for (const auto& child : ink) layer.removeChild(child);
    if (!picture->parent()) layer.addChildAt(picture, 0);
}

}  // namespace

void boundLayer(Container& layer, QSize size) {
    constexpr int most = peer_limits::MAX_LAYER_SHAPES;
    // The newest half stays as it came, so that a layer is painted once for so many shapes.
    for (const bool pictures : {false, true}) {
        const int over = layer.numChildren() - most / 2;
        if (layer.numChildren() <= most) return;
        flatten(layer, size, flattenable(layer, over, pictures));
    }
}

}  // namespace melvix::classroom
