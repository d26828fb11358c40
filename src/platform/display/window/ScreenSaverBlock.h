#pragma once

#include <memory>
#include <optional>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Keeps the display awake while it exists, where the desktop offers that.
class ScreenSaverBlock {
public:
    ScreenSaverBlock();
    ScreenSaverBlock(const ScreenSaverBlock&) = delete;
    ~ScreenSaverBlock();

private:
    /// Shared with the answer to the request, which may come after the block has ended.
    struct Hold {
        std::optional<uint> cookie;
        bool ended = false;
    };
    std::shared_ptr<Hold> _hold = std::make_shared<Hold>();
};

}  // namespace melvix::platform
