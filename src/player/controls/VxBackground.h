#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/text/TextField.h"

namespace melvix::player {

/// What shows while a lesson loads: a board on an easel, and a line that says how it goes.
class VxBackground : public Sprite {
public:
    explicit VxBackground(QSizeF size);

    const Ref<TextField> msger = make<TextField>();
};

}  // namespace melvix::player
