/*
 * Descends from a container to its children, carrying the point into each one's own coordinates,
 * and asks for true shapes only where the extent and the mask allow it. Two results travel back
 * up: whether something was drawn at the point, and which object takes the input.
 */
#include "platform/display/input/HitTester.h"

#include <algorithm>

namespace melvix::platform {

Ref<InteractiveObject> HitTester::targetAt(Container& root, QPointF point) {
    InteractiveObject* target = pick(root, point).target;
    return refOf(target ? target : &root);
}

bool HitTester::covers(const DisplayObject& object, QPointF point) {
    if (!mayCover(object, point)) return false;
    if (object.contentContains(point)) return true;

    const Container* container = object.asContainer();
    return container && std::ranges::any_of(container->_children, [&](const auto& child) {
               const auto local = enter(*child, point);
               return local && covers(*child, *local);
           });
}

HitTester::Hit HitTester::pick(DisplayObject& object, QPointF point) {
    if (!mayCover(object, point)) return {};

    bool covered = false;
    const Container* container = object.asContainer();
    if (container && container->mouseChildren()) {
        for (auto child = container->_children.rbegin(); child != container->_children.rend(); ++child) {
            const auto local = enter(**child, point);
            const Hit hit = local ? pick(**child, *local) : Hit();
            if (hit.target) return hit;
            // A plain drawing, or an object with its mouse switched off, only marks the spot; a
            // sibling beneath may still take the input, otherwise it counts for this object.
            covered |= hit.covered;
        }
        covered = covered || object.contentContains(point);
    } else {
        covered = covers(object, point);
    }

    auto* interactive = covered ? dynamic_cast<InteractiveObject*>(&object) : nullptr;
    return {covered, interactive && interactive->mouseEnabled() ? interactive : nullptr};
}

bool HitTester::mayCover(const DisplayObject& object, QPointF point) {
    if (!object.extent().adjusted(-1, -1, 1, 1).contains(point)) return false;
    return !object._mask || covers(*object._mask, object.maskToLocal().inverted().map(point));
}

std::optional<QPointF> HitTester::enter(const DisplayObject& child, QPointF pointInParent) {
    // A matrix that flattens the child, such as a scale of 0, has no inverse, so no point can be
    // carried into it.
    if (!child._visible || child._masked || !child._matrix.isInvertible()) return std::nullopt;
    return child._matrix.inverted().map(pointInParent);
}

}  // namespace melvix::platform
