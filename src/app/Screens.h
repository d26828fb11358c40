#pragma once

#include "shell/facade/ScreenMakers.h"

namespace melvix::app {

/// The screens that the shell opens without knowing them.
shell::ScreenMakers screenMakers();

}  // namespace melvix::app
