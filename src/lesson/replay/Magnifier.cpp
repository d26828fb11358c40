#include "lesson/replay/Magnifier.h"

#include <span>

#include "lesson/video/MyVideo.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"

namespace melvix::lesson {
namespace {

constexpr uint32_t OPAQUE_WHITE = 0xFFFFFFFF;
constexpr size_t MAGNIFICATION = 4;
const Filter RIM = Filter::glow(0xFF0000, 1, 6, 6);

/// A drawing of the stage, and the drawings after it in the order of painting, up to `end`.
struct Painted {
    Ref<DisplayObject> drawing;
    size_t first = 0;
    size_t end = 0;
    bool waits = false;  ///< still to arrive, and taken whole
};

/// What the stage paints, in its order.
void inOrder(const Container& container, const Magnifier::Arriving& waits, std::vector<Painted>& painted) {
    for (const auto& child : container.children()) {
        const size_t at = painted.size();
        painted.push_back({child, at, 0, child->visible() && waits(*child)});
        const auto inner = child->visible() ? as<Container>(child) : nullptr;
        if (inner && !painted[at].waits) inOrder(*inner, waits, painted);
        painted[at].end = painted.size();
    }
}

int scaleOf(const MouseAction& action) {
    return std::clamp(action.pathValue(MAGNIFICATION), 0, limits::MAX_MAGNIFICATION);
}

/// Flattened pixels that still wait for drawings to be drawn into them.
bool behind(const DisplayObject& drawing) {
    const auto* layer = dynamic_cast<const Flattener::Layer*>(&drawing);
    return layer && layer->behind();
}

}  // namespace

std::optional<std::pair<QRect, QTransform>> Magnifier::partOf(const MouseAction& action) const {
    if (!_board.container().stage()) return std::nullopt;
    // The board seldom fills the stage, so the part is found through the board's own place on it.
    const QRect part = QRect(action.pathPoint(), QSize(action.pathValue(2), action.pathValue(3)).expandedTo({0, 0})) &
                       QRect({}, _board.size());
    const QTransform toBoard = _board.container().concatenatedMatrix().inverted();
    return std::pair(part, toBoard * QTransform::fromTranslate(-part.x(), -part.y()));
}

void Magnifier::show(Bitmap& still, int scale, const Ref<BitmapData>& pixels) {
    still.setBitmapData(pixels);
    still.setScale(scale, scale);
    still.setFilters({RIM});
    _board.centre(still);
}

void Magnifier::showMagnifier(const MouseAction& action) {
    const auto part = _still ? std::nullopt : partOf(action);
    if (!part) return;
    const auto pixels = make<BitmapData>(part->first.width(), part->first.height(), OPAQUE_WHITE);
    if (pixels->isNull()) return debugLog("MouseActionPlayer", "MouseActionPlayer::showMagnifier::BitmapData/draw()");
    pixels->draw(*_board.container().stage(), part->second);
    _still = make<Bitmap>();
    _scale = scaleOf(action);
    show(*_still, _scale, pixels);
    _board.container().addChild(_still);
}

void Magnifier::showMagnifierLater(const MouseAction& action, double at, const Arriving& arriving) {
    const auto part = _still ? std::nullopt : partOf(action);
    if (!part) return;
    const Stage& stage = *_board.container().stage();
    std::vector<Painted> painted;
    const auto pending = [&](const DisplayObject& drawing) { return arriving(drawing) || behind(drawing); };
    inOrder(stage, pending, painted);
    if (std::ranges::none_of(painted, &Painted::waits)) return showMagnifier(action);

    // What lies between two drawings that are still to arrive is taken now, as it shows; those drawings are drawn in
    // between once they are there.
    const QSize size = part->first.size();
    const auto take = [&](size_t from, size_t to) {
        std::vector<Ref<DisplayObject>> hidden;
        // What holds the drawings of a later part drew itself beneath those before it, so only its children show here.
        std::unordered_set<const DisplayObject*> holders;
        if (from > 0) holders.insert(&stage);
        for (const auto& [drawing, first, end, waits] : painted) {
            if ((waits || end <= from || first >= to) && drawing->visible()) hidden.push_back(drawing);
            if (first < from && end > from) holders.insert(drawing.get());
        }
        for (const auto& drawing : hidden) drawing->setVisible(false);
        const auto pixels = from == 0 ? make<BitmapData>(size.width(), size.height(), OPAQUE_WHITE)
                                      : make<BitmapData>(size.width(), size.height());
        if (!pixels->isNull()) pixels->drawChildrenOf(stage, part->second, holders);
        for (const auto& drawing : hidden) drawing->setVisible(true);
        _layers.push_back({pixels, nullptr, {}});
    };
    size_t from = 0;
    for (const auto& [drawing, first, end, waits] : painted) {
        if (!waits) continue;
        take(from, first);
        // Where it lies within its parent may be known only once it has arrived.
        const Container* parent = drawing->parent();
        _layers.push_back({nullptr, drawing, (parent ? parent->concatenatedMatrix() : QTransform()) * part->second});
        if (const auto clip = as<MyVideo>(drawing))
            _layers.back().clipPlace.emplace(clip->matrix(), clip->getScaleSize());
        if (const auto layer = as<Flattener::Layer>(drawing); layer && layer->behind()) {
            // What is flattened from now on is not in the still.
            _held = layer;
            _held->holdBack();
        }
        from = end;
    }
    take(from, painted.size());
    if (_layers.front().pixels->isNull()) {
        _layers.clear();
        return debugLog("MouseActionPlayer", "MouseActionPlayer::showMagnifier::BitmapData/draw()");
    }
    _scale = scaleOf(action);
    _takenAt = at;
    _still = _board.container().emplaceChild<Bitmap>();
}

bool Magnifier::waits(const std::vector<Layer>& layers, const Arriving& arriving) {
    return std::ranges::any_of(layers, [&](const Layer& layer) {
        return layer.drawing && (arriving(*layer.drawing) || behind(*layer.drawing));
    });
}

void Magnifier::drawLayer(BitmapData& pixels, const Layer& layer) {
    if (!layer.drawing) {
        pixels.draw(*layer.pixels);
    } else if (const auto clip = as<MyVideo>(layer.drawing); clip && layer.clipPlace) {
        // Drawn where it stood when the still was taken, and put back.
        const QSizeF size = clip->getScaleSize();
        clip->setScaleSize(layer.clipPlace->second.width(), layer.clipPlace->second.height());
        pixels.draw(*clip, layer.clipPlace->first * layer.fromParent);
        clip->setScaleSize(size.width(), size.height());
    } else {
        pixels.draw(*layer.drawing, layer.drawing->matrix() * layer.fromParent);
    }
}

void Magnifier::keepArrivedClips(std::vector<Layer>& layers, const Arriving& arriving) {
    // A clip goes on playing once it has arrived, while the still may wait for more, so its picture is kept at once.
    for (auto& layer : layers) {
        if (!layer.clipPlace || !layer.drawing || arriving(*layer.drawing)) continue;
        const QSize size = layers.front().pixels->size();
        const auto pixels = make<BitmapData>(size.width(), size.height());
        if (pixels->isNull()) continue;
        drawLayer(*pixels, layer);
        layer = {pixels, nullptr, {}};
    }
}

Ref<BitmapData> Magnifier::finish(const std::vector<Layer>& layers) {
    const Ref<BitmapData>& pixels = layers.front().pixels;
    for (const auto& layer : std::span(layers).subspan(1)) drawLayer(*pixels, layer);
    return pixels;
}

bool Magnifier::Unfinished::waits(const Arriving& arriving) const {
    // A later still may hold the same pixels back further, up to the work that draws this one.
    return std::ranges::any_of(layers, [&](const Layer& layer) {
        if (!layer.drawing) return false;
        if (layer.drawing == held) return held->done() < heldAt;
        return arriving(*layer.drawing) || behind(*layer.drawing);
    });
}

void Magnifier::takeStill(const Arriving& arriving) {
    for (auto still = _flattened.begin(); still != _flattened.end();) {
        keepArrivedClips(still->layers, arriving);
        if (still->waits(arriving)) {
            ++still;
            continue;
        }
        const Unfinished done = std::move(*still);
        still = _flattened.erase(still);
        show(*done.still, done.scale, finish(done.layers));
        if (done.held && done.held->heldAt() == done.heldAt) letGo(done.held, arriving);
    }
    if (_layers.empty()) return;
    keepArrivedClips(_layers, arriving);
    if (waits(_layers, arriving)) return;
    show(*_still, _scale, finish(std::exchange(_layers, {})));
    letGo(std::exchange(_held, nullptr), arriving);
}

void Magnifier::letGo(const Ref<Flattener::Layer>& held, const Arriving& arriving) {
    if (!held) return;
    held->holdBack(false);
    held->catchUp([&](const Container::Children& drawings) {
        return std::ranges::none_of(drawings, [&](const auto& drawing) { return arriving(*drawing); });
    });
}

void Magnifier::closeMagnifier() {
    if (std::exchange(_flattenedWaiting, false) && _still && !_layers.empty()) {
        const size_t heldAt = _held ? _held->heldAt().value_or(0) : 0;
        _flattened.push_back({std::exchange(_still, nullptr), _scale, _takenAt, std::exchange(_layers, {}),
                              std::exchange(_held, nullptr), heldAt});
        return;
    }
    if (_held) _held->holdBack(false);
    _held = nullptr;
    _layers.clear();
    if (const auto still = std::exchange(_still, nullptr)) {
        still->setBitmapData(nullptr);  // it may lie in the stash of another page
        still->removeFromParent();
    }
}

std::optional<double> Magnifier::stillWaitingFor(const DisplayObject& drawing) const {
    const auto holds = [&](const std::vector<Layer>& layers) {
        return std::ranges::any_of(layers, [&](const Layer& layer) { return layer.drawing.get() == &drawing; });
    };
    std::optional<double> earliest;
    if (holds(_layers)) earliest = _takenAt;
    for (const auto& still : _flattened) {
        if (holds(still.layers)) earliest = std::min(earliest.value_or(still.takenAt), still.takenAt);
    }
    return earliest;
}

void Magnifier::replace(const DisplayObject& drawing, const Ref<DisplayObject>& standIn) {
    const auto replaceIn = [&](std::vector<Layer>& layers) {
        for (auto& layer : layers) {
            if (layer.drawing.get() == &drawing) layer.drawing = standIn;
        }
    };
    replaceIn(_layers);
    for (auto& still : _flattened) replaceIn(still.layers);
}

void Magnifier::reset() {
    _flattenedWaiting = false;
    closeMagnifier();
    for (const auto& still : std::exchange(_flattened, {})) {
        if (still.held && still.held->heldAt() == still.heldAt) still.held->holdBack(false);
    }
}

}  // namespace melvix::lesson
