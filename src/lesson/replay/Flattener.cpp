#include "lesson/replay/Flattener.h"

#include "lesson/VxStepText.h"
#include "platform/core/Limits.h"

namespace melvix::lesson {
namespace {

/// How far a glow may reach beyond its object.
constexpr double EFFECT_MARGIN = 64;

qint64 bytesOf(QSize size) {
    return qint64(size.width()) * size.height() * qint64(sizeof(QRgb));
}

/// A text that is still typing itself would lose the rest for good.
void finishTexts(const Container& container) {
    for (const auto& child : container.children()) {
        if (const auto text = as<VxStepText>(child)) text->finishReveal();
        if (const auto inner = as<Container>(child)) finishTexts(*inner);
    }
}

}  // namespace

class Flattener::Layer : public Bitmap {
public:
    Layer(QSize size, Ref<qint64> bytesInUse)
        : Bitmap(make<BitmapData>(size.width(), size.height())), _bytesInUse(std::move(bytesInUse)) {
        *_bytesInUse += bytesOf(bitmapData()->size());
    }
    /// Of pixels that are counted elsewhere.
    explicit Layer(Ref<BitmapData> pixels) : Bitmap(std::move(pixels)) {}
    ~Layer() override {
        if (_bytesInUse) *_bytesInUse -= bytesOf(bitmapData()->size());
    }

private:
    Ref<qint64> _bytesInUse;
};

Ref<Flattener::Layer> Flattener::layerOf(const Container& surface) {
    return as<Layer>(surface.getChildAt(0));
}

void Flattener::flatten(Container& surface, QSize size) {
    auto layer = layerOf(surface);
    if (!layer && *_bytesInUse + bytesOf(size) > limits::MAX_LESSON_INK_BYTES) return;
    if (!layer) layer = make<Layer>(size, _bytesInUse);
    drawInto(surface, layer);
}

void Flattener::flatten(Container& surface, Ref<BitmapData>& pixels) {
    auto layer = layerOf(surface);
    if (!layer || layer->bitmapData() != pixels) {
        pixels = make<BitmapData>(pixels->width(), pixels->height());
        layer = make<Layer>(pixels);
    }
    drawInto(surface, layer);
}

void Flattener::drawInto(Container& surface, const Ref<Layer>& layer) {
    // Only what is new is drawn, and only where it lies.
    surface.removeChild(layer);
    finishTexts(surface);
    if (const QRectF drawn = surface.localBounds(); !drawn.isNull()) {
        const QRectF reach = drawn.adjusted(-EFFECT_MARGIN, -EFFECT_MARGIN, EFFECT_MARGIN, EFFECT_MARGIN);
        layer->bitmapData()->draw(surface, {}, (reach & layer->localBounds()).toAlignedRect());
    }
    surface.removeChildren();
    surface.addChild(layer);
}

void Flattener::wipe(const Container& surface, const QRect& area) {
    if (const auto layer = layerOf(surface)) layer->bitmapData()->fillRect(area, 0);
}

void Flattener::wipeAll(const Container& surface) {
    if (const auto layer = layerOf(surface)) layer->bitmapData()->clear();
}

}  // namespace melvix::lesson
