#pragma once

#include "support/SessionBus.h"

namespace melvix::test {

/// A real, unlocked gnome-keyring on a session bus of its own (see `SessionBus`). Make it before the first use of
/// `ProtectedStore`.
class KeyringDaemon {
public:
    /// Throws when it does not come up.
    KeyringDaemon();

private:
    SessionBus _bus;
    std::optional<ChildProcess> _keyring;
};

}  // namespace melvix::test
