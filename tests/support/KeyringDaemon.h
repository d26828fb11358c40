#pragma once

#include "support/SessionBus.h"

namespace melvix::test {

/// A real, unlocked gnome-keyring on the process's own session bus (`SessionBus::shared`). Make it before the first
/// use of `ProtectedStore`.
class KeyringDaemon {
public:
    /// Throws when it does not come up.
    KeyringDaemon();

private:
    std::optional<ChildProcess> _keyring;
};

}  // namespace melvix::test
