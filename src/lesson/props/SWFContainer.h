#pragma once

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace melvix::lesson {

/// A black frame that cuts an animation off at its edges.
class SWFContainer : public Sprite {
public:
    SWFContainer(uint32_t w, uint32_t h) { resize(w, h); }

    void resize(uint32_t w, uint32_t h);
    /// Adds the animation; an earlier one stays.
    void setSwf(const Ref<DisplayObject>& animation);

private:
    const Ref<Shape> _window = make<Shape>();
};

}  // namespace melvix::lesson
