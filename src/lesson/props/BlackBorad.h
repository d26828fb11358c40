#pragma once

#include "platform/display/Sprite.h"

namespace melvix::lesson {

/// The background of the blackboard, to be stretched with `setWidth` and `setHeight`.
class BlackBorad : public Sprite {
public:
    BlackBorad();
};

}  // namespace melvix::lesson
