/*
 * Replaces three process-wide hooks with lambdas that record each call in this object's fields,
 * where a test reads them. The lambdas hold a bare `this`, so the destructor must take them out
 * again.
 */
#include "support/FakeDesktop.h"

#include "platform/io/Host.h"
#include "platform/io/ProtectedStore.h"

namespace melvix::test {

FakeDesktop::FakeDesktop() {
    FileDialog::setPresenter([this](const FileDialog& dialog, FileDialog::Chosen chosen) {
        dialogs.push_back(dialog);
        _chosen = std::move(chosen);
    });
    setBrowserOpener([this](const QString& url) {
        browsed << url;
        return true;
    });
    ProtectedStore::setKeyring([this](const ProtectedStore::Request& request) -> Result<QString> {
        using Kind = ProtectedStore::Request::Kind;
        if (!hasKeyring) return Failure{"no keyring"};
        if (request.kind == Kind::Write) secrets[request.item] = request.secret;
        if (request.kind == Kind::Remove) secrets.remove(request.item);
        // A write returns the secret just stored; a removed or unknown item gives a null string.
        return secrets.value(request.item);
    });
}

FakeDesktop::~FakeDesktop() {
    FileDialog::setPresenter({});
    setBrowserOpener({});
    ProtectedStore::setKeyring({});
}

void FakeDesktop::choose(const QString& path) {
    // Emptied before the call, so a dialog opened by the callback keeps its own answer.
    std::exchange(_chosen, {})(path);
}

}  // namespace melvix::test
