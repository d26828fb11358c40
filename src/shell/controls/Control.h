#pragma once

#include "platform/display/Sprite.h"
#include "shell/controls/ITeachApplication.h"

namespace melvix::shell {

/// The base of the small controls, which carries their way to the application.
class Control : public Sprite {
public:
    /// Filled by the phone facade for as long as it lives.
    static inline ITeachApplication* APP = nullptr;
};

}  // namespace melvix::shell
