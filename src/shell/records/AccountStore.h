#pragma once

#include <QString>

#include "platform/core/Object.h"

namespace melvix::shell {

/// Remembers the last account from one run to the next. Its password lies in the system's keyring and nowhere else.
class AccountStore {
public:
    struct Credentials {
        QString account;
        QString password;  ///< empty when none is kept, or there is no keyring
    };

    /// Answers later, unless `owner` has ended.
    static void read(const Object* owner, std::function<void(const Credentials&)> done);
    /// Also turns automatic sign-in on.
    static void remember(const Credentials& credentials);

    static bool autoLogin();
    static void setAutoLogin(bool on);
};

}  // namespace melvix::shell
