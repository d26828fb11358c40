#pragma once

#include <QList>
#include <QString>

#include "platform/core/Basics.h"

namespace melvix::shell {

/// The signed-in user. Signing out leaves the fields as they are.
struct UserData {
    static UserData& me() {
        static UserData user;
        return user;
    }

    uint32_t uid = 0;
    QString uname;
    uint32_t date = 0;
    QString account;
    QString password;  ///< sign-in never fills it
    QList<int> group;  ///< 1 pupil, 2 teacher, 3 manager, 4 ordinary user, 5 closed account
    bool passed = false;
    uint32_t prov = 0;
    uint32_t city = 0;
};

}  // namespace melvix::shell
