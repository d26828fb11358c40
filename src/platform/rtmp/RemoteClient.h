#pragma once

#include <QHash>
#include <QVariant>

#include <optional>

#include "platform/core/Object.h"

namespace melvix::platform {

/// The client object of a connection or a stream: the methods that the server may invoke, and no others.
///
///     expose("call", [this](const QVariantList& arguments) { call(arguments.value(0).toByteArray()); });
class RemoteClient : public Object {
public:
    /// `method` takes the list of arguments. What it returns, if anything, goes back to a caller that waits for it.
    template <class Method>
    void expose(const QString& name, Method method) {
        _methods.insert(name, [method = std::move(method)](const QVariantList& arguments) {
            if constexpr (std::is_void_v<decltype(method(arguments))>) {
                method(arguments);
                return QVariant();
            } else {
                return QVariant(method(arguments));
            }
        });
    }

    /// Nothing when there is no such method, or when it threw.
    std::optional<QVariant> invoke(const QString& name, const QVariantList& arguments);

private:
    QHash<QString, std::function<QVariant(const QVariantList&)>> _methods;
};

}  // namespace melvix::platform
