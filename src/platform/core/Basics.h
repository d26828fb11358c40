#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace melvix::platform {

template <class T>
using Ref = std::shared_ptr<T>;

using Action = std::function<void()>;

/// A colour as 0xRRGGBB.
using Rgb = uint32_t;

}  // namespace melvix::platform

namespace melvix {
// The platform is the vocabulary of every folder, so they use its names unqualified.
using namespace platform;
}  // namespace melvix
