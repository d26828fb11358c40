#pragma once

#include "platform/core/Object.h"
#include "platform/core/Result.h"

namespace melvix::platform {

/// Secrets, kept in the system's keyring and nowhere else: where there is none, every call ends in a failure.
/// Calls are served in order. Each answers once and later, unless `owner` has ended, and is `PendingWork` until then.
class ProtectedStore {
public:
    struct Request {
        enum class Kind { Read, Write, Remove };

        Kind kind;
        QString item;
        QString secret;
    };
    using Keyring = std::function<Result<QString>(const Request&)>;

    /// An item that was never written reads as an empty text.
    static void read(const Object* owner, const QString& item, std::function<void(Result<QString>)> done);
    /// These two are carried out even when `owner` ends first.
    static void write(const Object* owner, const QString& item, const QString& secret,
                      std::function<void(Result<>)> done);
    static void remove(const Object* owner, const QString& item, std::function<void(Result<>)> done);

    /// For tests: takes the place of the system's keyring, until an empty one is set.
    static void setKeyring(Keyring keyring);
};

}  // namespace melvix::platform
