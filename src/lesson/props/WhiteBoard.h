#pragma once

#include "platform/display/Sprite.h"

namespace melvix::lesson {

/// The background of the whiteboard, to be stretched with `setWidth` and `setHeight`.
class WhiteBoard : public Sprite {
public:
    WhiteBoard();
};

}  // namespace melvix::lesson
