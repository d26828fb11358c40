#pragma once

#include <memory>

namespace melvix::test {

/// A TCP relay from a free loopback port to another, which holds what it carries in each direction for half the round
/// trip, and a new connection's first bytes for the round trip of its handshake too: a server on this machine made as
/// far away as a server across the country.
class DelayingRelay {
public:
    DelayingRelay(int targetPort, int roundTripMs);
    ~DelayingRelay();

    int port() const;
    /// The connections made to it so far.
    int accepted() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace melvix::test
