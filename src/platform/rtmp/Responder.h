#pragma once

#include <QVariant>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Takes the outcome of a remote call. Either function may be empty; wrap them in `guard` so that they end with their
/// owner. A call that is still open when its connection closes gets no outcome.
struct Responder {
    std::function<void(const QVariant& value)> result;
    /// A failure; the record holds its "code".
    std::function<void(const QVariantMap& info)> status;
};

}  // namespace melvix::platform
