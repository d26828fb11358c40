#pragma once

#include "support/ChildProcess.h"

namespace melvix::test {

/// A D-Bus session bus of its own, at the address that every test process is pointed at, so that the test and the
/// programs that it starts find it by themselves. Make it before the process's first use of the session bus, and only
/// one in a process: a connection to the bus is never made anew.
class SessionBus {
public:
    /// Throws when it does not come up.
    SessionBus();

    static QString address();

private:
    ChildProcess _daemon;
};

}  // namespace melvix::test
