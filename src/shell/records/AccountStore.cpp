/*
 * Splits the remembered sign-in over two stores: account name and automatic sign-in flag in local
 * storage, the password in protected storage under an item that includes the account. Reading
 * therefore starts with the name and uses it to find the password.
 */
#include "shell/records/AccountStore.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/io/LocalStore.h"
#include "platform/io/ProtectedStore.h"

namespace melvix::shell {
namespace {

const QString NAME = "tavo_account";

/// Named after its account, so that a password is never offered for another, even when one of two writes is lost.
QString passwordItem(const QString& account) {
    return NAME + '/' + account;
}

QString storedAccount() {
    return jsonText(LocalStore(NAME).value("account"));
}

// Failed writes and removals are only logged; callers are not told.
void logFailure(const Result<>& outcome) {
    if (!outcome) debugLog("AccountStore", outcome.error());
}

}  // namespace

void AccountStore::read(const Object* owner, std::function<void(const Credentials&)> done) {
    const QString account = storedAccount();
    // Even without a stored account the answer comes through `callLater`, so `done` does not run
    // before `read` returns.
    if (account.isEmpty()) return callLater(owner, [done = std::move(done)] { done({}); });
    ProtectedStore::read(owner, passwordItem(account),
                         [account, done = std::move(done)](const Result<QString>& password) {
                             // If the password cannot be read, the account is still delivered,
                             // with an empty password.
                             done({account, password.valueOr({})});
                         });
}

void AccountStore::remember(const Credentials& credentials) {
    // Never destroyed, so these writes have an owner that does not end and do not depend on how
    // long the caller lives.
    static const auto& forever = *new Object;
    // Has to be read before `setValues` replaces it, or the old password item could not be found.
    const QString former = storedAccount();
    ProtectedStore::write(&forever, passwordItem(credentials.account), credentials.password, logFailure);
    logFailure(LocalStore(NAME).setValues({{"account", credentials.account}, {"autoLogin", 1}}));
    // After "a", remembering "b" writes the item for "b" and removes the one for "a". For the same
    // account the removal is skipped, as it would delete the password just written.
    if (!former.isEmpty() && former != credentials.account)
        ProtectedStore::remove(&forever, passwordItem(former), logFailure);
}

bool AccountStore::autoLogin() {
    return toInt32(jsonNumber(LocalStore(NAME).value("autoLogin"))) != 0;
}

void AccountStore::setAutoLogin(bool on) {
    logFailure(LocalStore(NAME).setValue("autoLogin", on ? 1 : 0));
}

}  // namespace melvix::shell
