/*
 * Runs the method exposed under a name, holding a reference so that the client outlives a method
 * that releases it.
 */
#include "platform/rtmp/RemoteClient.h"

#include "platform/core/UncaughtErrors.h"

namespace melvix::platform {

std::optional<QVariant> RemoteClient::invoke(const QString& name, const QVariantList& arguments) {
    const auto keep = refOf(this);
    std::optional<QVariant> result;
    if (const auto method = _methods.value(name)) runProtected([&] { result = method(arguments); });
    return result;
}

}  // namespace melvix::platform
