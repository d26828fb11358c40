#pragma once

namespace melvix::recorder {

/// The axes along which a handle scales. `BOTH` keeps the proportions while Shift is held, `UNIFORM` always.
enum class ScaleMode { X_AXIS, Y_AXIS, BOTH, UNIFORM };

}  // namespace melvix::recorder
