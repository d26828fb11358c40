#pragma once

#include "devserver/vorn/Table.h"

namespace melvix::devserver {

/// The user service. An account has `account`, `password`, `uid`, `group` and a `profile`.
class Accounts {
public:
    explicit Accounts(const QString& settingsFile) : _accounts(settingsFile, "accounts") {}

    /// Signs in or out.
    QJsonObject logon(const QJsonObject& request);
    QJsonObject enrol(const QJsonObject& request);
    QJsonObject profile(const QJsonObject& request);

private:
    Table _accounts;
    int _lastSession = 0;
};

}  // namespace melvix::devserver
