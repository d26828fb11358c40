#pragma once

#include "platform/display/Container.h"

namespace melvix::platform {

/// Finds what lies under a point, by the true shapes. Points are in the given object's own coordinates.
class HitTester {
public:
    /// The object that input at `point` goes to: the topmost that takes it, else `root` itself.
    static Ref<InteractiveObject> targetAt(Container& root, QPointF point);
    /// Whether the object, or a visible descendant, draws at `point`.
    static bool covers(const DisplayObject& object, QPointF point);

private:
    struct Hit {
        bool covered = false;
        InteractiveObject* target = nullptr;
    };

    static Hit pick(DisplayObject& object, QPointF point);
    static bool mayCover(const DisplayObject& object, QPointF point);
    static std::optional<QPointF> enter(const DisplayObject& child, QPointF pointInParent);
};

}  // namespace melvix::platform
