/*
 * Turns a placement into a display object and keeps that object in step with later placements. The
 * constructor makes the object, wraps it if it is a mask, and leaves the rest to `update`, which
 * passes on what differs from the placement before. What the object costs is held as a share of
 * the library's budget, and once that is spent, morphing, tints and filters are given up while
 * position and fading go on.
 */
#include "platform/movie/view/Instance.h"

#include "platform/core/Numbers.h"
#include "platform/movie/view/DeviceText.h"
#include "platform/movie/view/DrawingView.h"
#include "platform/movie/view/TimelineClip.h"

namespace melvix::platform::swf {
namespace {

constexpr qint64 OBJECT_WEIGHT = 100;
// Masks, colour transforms and filters paint through a layer, which costs by its area.
constexpr int LIGHTEST_LAYER = 500;
constexpr double HEAVIEST_LAYER = 4000;
constexpr double LAYER_PIXELS_PER_POINT = 128;
constexpr qint64 FILTER_PASSES = 8;
constexpr int ALPHA = 3;

// The ancestry is a copy, so a clip counts only for what lies inside it, not for its siblings. An
// empty object stands in for a clip that contains itself or lies too deep, which ends the
// recursion.
Ref<DisplayObject> makeClip(const Ref<Library>& library, CharacterId id, Ancestry ancestry) {
    const bool containsItself = std::ranges::count(ancestry.characters, id) > 0;
    if (containsItself || ++ancestry.levels >= limits::MAX_NESTING_DEPTH) return make<DisplayObject>();
    ancestry.characters.push_back(id);

    const Tag tag = library->file().definition(id);
    const bool isButton = tag.kind() == CharacterKind::Button;
    return make<TimelineClip>(library, isButton ? DisplayList::ofButton(tag) : DisplayList(library->sprite(id)),
                              std::move(ancestry));
}

Ref<DisplayObject> makeObject(const Ref<Library>& library, const Placement& placement, const Ancestry& ancestry) {
    const Tag tag = library->file().definition(placement.character);
    if (tag.kind() == CharacterKind::Sprite || tag.kind() == CharacterKind::Button) {
        return makeClip(library, placement.character, ancestry);
    }
    // Tried before the device font: an edit text gets that far only if the library has no drawing
    // for it.
    if (auto drawing = library->drawing(placement.character, placement.ratio)) {
        return make<DrawingView>(library, std::move(drawing));
    }
    if (tag.kind() == CharacterKind::EditText) return make<DeviceText>(library, EditText::read(tag, library->file()));
    return make<DisplayObject>();
}

// Sets alpha aside and compares the rest with the neutral transform. Alpha 0.5 alone passes; alpha
// 1.5, or any tint, does not.
bool onlyFades(ColorTransform colors) {
    const double alpha = std::exchange(colors.multiply[ALPHA], 1);
    return alpha <= 1 && colors == ColorTransform();
}

}  // namespace

// The remembered placement starts out with just the ratio, which `makeObject` has already used, so
// that `update` applies the other values without fetching the drawing again.
Instance::Instance(const Ref<Library>& library, const Placement& placement, const Ancestry& ancestry)
    : _library(*library), _placement{.ratio = placement.ratio}, _share(library->budget()) {
    _share.set(OBJECT_WEIGHT);
    _object = makeObject(library, placement, ancestry);
    _clip = dynamic_cast<TimelineClip*>(_object.get());
    // The object is both the child and the mask of its layer.
    if (placement.clipDepth != 0) {
        _layer = make<Container>();
        _layer->setMask(_layer->addChild(_object));
    }
    update(placement);
}

Instance::~Instance() {
    outermost()->removeFromParent();
}

// The layer is made only in the constructor, so an instance cannot turn into a mask or stop being
// one.
bool Instance::continuesAs(const Placement& placement) const {
    return placement.origin == _placement.origin && (placement.clipDepth != 0) == (_layer != nullptr);
}

void Instance::update(const Placement& placement) {
    if (placement == _placement) return;
    const Placement before = std::exchange(_placement, placement);
    if (before.matrix != placement.matrix) _object->setMatrix(placement.matrix);
    if (before.ratio != placement.ratio && !_library.budget().spent()) {
        if (const auto view = as<DrawingView>(_object)) {
            if (auto drawing = _library.drawing(placement.character, placement.ratio)) view->setDrawing(drawing);
        }
    }
    if (!_layer) {
        _object->setVisible(placement.visible);
        if (before.colors != placement.colors) applyColors();
        // Applied even if the filters are the same, since their lengths also depend on the matrix.
        if (!before.filters.empty() || !placement.filters.empty()) applyFilters();
    }
    // Comes last, because the weight is taken from the object's new bounds and filters.
    _share.set(weight());
}

// A plain fade is set as the object's alpha, which needs no layer. With the budget spent, a tint
// is dropped and its alpha, clamped to 0 to 1, is kept.
void Instance::applyColors() {
    const bool fades = onlyFades(_placement.colors) || _library.budget().spent();
    _object->setAlpha(fades ? std::clamp(_placement.colors.multiply[ALPHA], 0.0, 1.0) : 1);
    _object->setColorTransform(fades ? ColorTransform() : _placement.colors);
}

void Instance::applyFilters() {
    // A movie's filters do not grow with their object, and ours do.
    const double scale = std::sqrt(std::abs(_placement.matrix.determinant()));
    // An object scaled by 2 both ways has determinant 4 and scale 2, so a blur of 10 is set as 5.
    // A matrix that flattens the object gives scale 0, and no filters, as the lengths could not be
    // divided by it.
    std::vector<Filter> filters = scale > 0 && !_library.budget().spent() ? _placement.filters : std::vector<Filter>();
    for (Filter& filter : filters) {
        for (double* length : {&filter.blurX, &filter.blurY, &filter.distance}) *length /= scale;
    }
    _object->setFilters(std::move(filters));
}

// A tinted object of 1000 by 500 with one filter makes 1 + 8 passes of 3906 points each, and so
// weighs 35254. Filters are counted on the object, so those that were dropped cost nothing.
qint64 Instance::weight() const {
    const qint64 passes = (_layer || !onlyFades(_placement.colors)) + qint64(_object->filters().size()) * FILTER_PASSES;
    if (passes == 0) return OBJECT_WEIGHT;
    const QSizeF size = _object->boundsInParent().size();
    const double layer = std::min(HEAVIEST_LAYER, size.width() * size.height() / LAYER_PIXELS_PER_POINT);
    return OBJECT_WEIGHT + passes * std::max(LIGHTEST_LAYER, toInt32(layer));
}

}  // namespace melvix::platform::swf
