#pragma once

#include "support/ChildProcess.h"

namespace melvix::test {

/// A real, unlocked gnome-keyring on a session bus of its own. The bus is the one that every test process is pointed
/// at, so the test and the programs that it starts find the keyring by themselves. Make it before their first use of
/// `ProtectedStore`, and only one in a process: a connection to the bus is never made anew.
class KeyringDaemon {
public:
    /// Throws when it does not come up.
    KeyringDaemon();

private:
    std::optional<ChildProcess> _bus;
    std::optional<ChildProcess> _keyring;
};

}  // namespace melvix::test
