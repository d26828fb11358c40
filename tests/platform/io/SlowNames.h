#pragma once

namespace melvix::test {

/// Host names that end in this take `SLOW_LOOKUP_MS` to be looked up by the system's resolver, on whatever thread
/// asks, and then name the IPv4 loopback address.
inline constexpr auto SLOW_NAMES = ".slow.test";
inline constexpr int SLOW_LOOKUP_MS = 20'000;

}  // namespace melvix::test
