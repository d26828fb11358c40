#pragma once

#include <QDBusPendingReply>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Keeps the display awake while it exists, where the desktop offers that.
class ScreenSaverBlock {
public:
    ScreenSaverBlock();
    ScreenSaverBlock(const ScreenSaverBlock&) = delete;
    ~ScreenSaverBlock();

private:
    QDBusPendingReply<uint> _cookie;
};

}  // namespace melvix::platform
