#pragma once

#include "platform/display/Sprite.h"

namespace melvix::lesson {

/// The pen that follows a stroke. Its tip is the origin.
class TeachPen : public Sprite {
public:
    TeachPen();
};

}  // namespace melvix::lesson
