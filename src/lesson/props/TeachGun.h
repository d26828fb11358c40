#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/text/TextField.h"

namespace melvix::lesson {

/// The teacher's pointer. It points at its origin.
class TeachGun : public Sprite {
public:
    static constexpr Rgb COLOR = 0xE5563F;

    explicit TeachGun(Rgb color = COLOR);

    /// Does nothing: the teacher's pointer shows no name.
    void setUsername(const QString&) {}

    const Ref<TextField> showname = make<TextField>();  ///< a label beside it, empty at first
};

}  // namespace melvix::lesson
