#include "platform/core/Object.h"

namespace melvix::platform {

Lifeline::Hold Lifeline::hold() const {
    const auto anchor = _anchor.lock();
    if (!anchor) return {};

    const auto self = (*anchor)->weak_from_this();
    if (auto keep = self.lock()) return {true, std::move(keep)};

    // A shared object that cannot be locked is in its destructor.
    const bool wasShared = std::weak_ptr<const Object>().owner_before(self);
    return {!wasShared, nullptr};
}

Lifeline Object::lifeline() const {
    if (!_anchor) _anchor = std::make_shared<const Object*>(this);
    return Lifeline(_anchor);
}

}  // namespace melvix::platform
