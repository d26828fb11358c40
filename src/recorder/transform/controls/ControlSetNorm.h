#pragma once

#include "platform/display/Container.h"

namespace melvix::recorder {

/// The usual controls of a transform tool: a frame, moving, a rotation handle, eight scale handles and cursors.
class ControlSetNorm : public Container::Children {
public:
    ControlSetNorm();
};

}  // namespace melvix::recorder
