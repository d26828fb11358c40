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

    /// The process's bus, started at the first call and kept until the process ends. A library that loses its
    /// session bus ends the program with SIGTERM, as a desktop session that ends takes its programs with it, so a
    /// bus that later tests may meet again must outlive them all.
    static const SessionBus& shared();

    static QString address();

private:
    ChildProcess _daemon;
};

}  // namespace melvix::test
