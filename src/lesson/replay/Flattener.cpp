/*
 * Draws a surface's children into one bitmap layer and puts that layer back as the sole child.
 * While the layer has work waiting, new drawing and wiping join its queue, since a wipe done early
 * would miss ink that was there before it. Layers made by size share one count of bytes, raised
 * when they are made and lowered when they go, and a new one that would pass the limit is refused.
 */
#include "lesson/replay/Flattener.h"

#include "lesson/VxStepText.h"
#include "platform/core/Limits.h"
#include "platform/display/Sprite.h"

namespace melvix::lesson {
namespace {

/// How far a glow may reach beyond its object.
constexpr double EFFECT_MARGIN = 64;

qint64 bytesOf(QSize size) {
    // Widened before multiplying, so large sizes do not overflow an int. 1000 by 600 gives
    // 2,400,000 bytes.
    return qint64(size.width()) * size.height() * qint64(sizeof(QRgb));
}

/// A text that is still typing itself would lose the rest for good.
void finishTexts(const Container& container) {
    for (const auto& child : container.children()) {
        if (const auto text = as<VxStepText>(child)) text->finishReveal();
        if (const auto inner = as<Container>(child)) finishTexts(*inner);
    }
}

/// All but the pixels at the bottom.
Container::Children takeDrawings(Container& surface, const DisplayObject* layer) {
    Container::Children drawings = surface.children();
    if (!drawings.isEmpty() && drawings.front().get() == layer) drawings.removeFirst();
    // This takes the layer off as well, so the caller must add it again.
    surface.removeChildren();
    return drawings;
}

}  // namespace

Flattener::Layer::Layer(QSize size, Ref<qint64> bytesInUse, bool withPixels)
    : Bitmap(withPixels ? make<BitmapData>(size.width(), size.height()) : nullptr),
      _size(size),
      _bytesInUse(std::move(bytesInUse)) {
    *_bytesInUse += bytesOf(_size);
}

Flattener::Layer::~Layer() {
    if (_bytesInUse) *_bytesInUse -= bytesOf(_size);
}

void Flattener::Layer::catchUp(const std::function<bool(const Container::Children&)>& ready) {
    if (_work.empty()) return;
    if (!bitmapData()) setBitmapData(make<BitmapData>(_size.width(), _size.height()));
    // An empty `_heldAt` equals no number, so nothing is held back. With 3 done and 2 waiting,
    // `holdBack` sets 5: those two may run, and the sixth waits.
    while (!_work.empty() && _done != _heldAt && ready(_work.front().drawings)) {
        const Work work = std::move(_work.front());
        _work.pop_front();
        ++_done;
        if (work.kind == Work::Draw) {
            const auto drawings = make<Sprite>();
            for (const auto& drawing : work.drawings) drawings->addChild(drawing);
            draw(*drawings);
            drawings->removeChildren();
        } else if (work.kind == Work::WipeAll) {
            bitmapData()->clear();
        } else {
            bitmapData()->fillRect(work.wiped, 0);
        }
    }
}

void Flattener::Layer::draw(Container& drawings) {
    // Only what is new is drawn, and only where it lies.
    finishTexts(drawings);
    if (const QRectF drawn = drawings.localBounds(); !drawn.isNull()) {
        // Bounds from (100, 100) to (200, 150) grow to (36, 36) and (264, 214), and are then cut
        // to the bitmap.
        const QRectF reach = drawn.adjusted(-EFFECT_MARGIN, -EFFECT_MARGIN, EFFECT_MARGIN, EFFECT_MARGIN);
        bitmapData()->draw(drawings, {}, (reach & QRectF(QPointF(), bitmapData()->size())).toAlignedRect());
    }
}

Ref<DisplayObject> Flattener::freeze(const Ref<DisplayObject>& drawing, QSize size) {
    const auto holder = make<Sprite>();
    // This takes the drawing from its present parent, and it is not put back there.
    holder->addChild(drawing);
    finishTexts(*holder);
    const QRectF drawn = holder->localBounds().adjusted(-EFFECT_MARGIN, -EFFECT_MARGIN, EFFECT_MARGIN, EFFECT_MARGIN);
    const QRect area = (drawn & QRectF(QPointF(), size)).toAlignedRect();
    if (area.isEmpty()) return nullptr;
    const auto pixels = make<BitmapData>(area.width(), area.height());
    // With an area that begins at (236, 136), the drawing is shifted by (-236, -136) into the
    // small bitmap, and the bitmap's position undoes the shift.
    pixels->draw(*holder, QTransform::fromTranslate(-area.x(), -area.y()));
    holder->removeChildren();
    const auto still = make<Bitmap>(pixels);
    still->setSmoothing(false);
    still->setPosition(area.topLeft());
    return still;
}

Ref<Flattener::Layer> Flattener::layerOf(const Container& surface) {
    return as<Layer>(surface.getChildAt(0));
}

Ref<Flattener::Layer> Flattener::waiting(const Container& surface) {
    auto layer = layerOf(surface);
    return layer && layer->waits() ? layer : nullptr;
}

Ref<Flattener::Layer> Flattener::layerFor(Container& surface, QSize size, bool withPixels) {
    // A layer already there is reused whatever `size` says, and the limit is not asked again.
    if (auto layer = layerOf(surface)) return layer;
    if (*_bytesInUse + bytesOf(size) > limits::MAX_LESSON_INK_BYTES) return nullptr;
    return make<Layer>(size, _bytesInUse, withPixels);
}

void Flattener::flatten(Container& surface, QSize size) {
    if (const auto layer = layerFor(surface, size, true)) drawInto(surface, layer);
}

void Flattener::flattenLater(Container& surface, QSize size, double at) {
    const auto layer = layerFor(surface, size, false);
    if (!layer) return;
    layer->queue({Layer::Work::Draw, takeDrawings(surface, layer.get()), {}, at});
    surface.addChild(layer);
}

void Flattener::flatten(Container& surface, Ref<BitmapData>& pixels) {
    auto layer = layerOf(surface);
    // The caller's reference is replaced too, so it keeps naming the pixels that show. `pixels`
    // must not be null, as the new size comes from it.
    if (!layer || layer->bitmapData() != pixels) {
        pixels = make<BitmapData>(pixels->width(), pixels->height());
        layer = make<Layer>(pixels);
    }
    drawInto(surface, layer);
}

void Flattener::drawInto(Container& surface, const Ref<Layer>& layer) {
    if (layer->waits()) {
        finishTexts(surface);
        layer->queue({Layer::Work::Draw, takeDrawings(surface, layer.get()), {}});
    } else {
        // The layer comes off first, or it would be drawn into its own pixels.
        surface.removeChild(layer);
        layer->draw(surface);
        surface.removeChildren();
    }
    surface.addChild(layer);
}

void Flattener::wipe(const Container& surface, const QRect& area) {
    const auto layer = layerOf(surface);
    if (!layer || area.isEmpty()) return;
    // A layer with no work waiting has its pixels: one made without them gets work at once, and
    // `catchUp` makes them before doing any.
    layer->waits() ? layer->queue({Layer::Work::Wipe, {}, area}) : layer->bitmapData()->fillRect(area, 0);
}

void Flattener::wipeAll(const Container& surface) {
    const auto layer = layerOf(surface);
    if (!layer) return;
    layer->waits() ? layer->queue({Layer::Work::WipeAll, {}, {}}) : layer->bitmapData()->clear();
}

}  // namespace melvix::lesson
