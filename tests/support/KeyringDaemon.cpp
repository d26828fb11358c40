/*
 * Starts the daemon on the shared session bus, which must exist first, and returns once it has a
 * default collection.
 */
#include "support/KeyringDaemon.h"

#include "support/Test.h"

namespace melvix::test {
namespace {

// The call succeeds even without such a collection and then names the path "/", so the output is
// checked too.
bool hasDefaultCollection() {
    ChildProcess query("dbus-send", {"--print-reply", "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
                                     "org.freedesktop.Secret.Service.ReadAlias", "string:default"});
    return query.waitForExit() == 0 && query.output().contains("/collection/");
}

}  // namespace

KeyringDaemon::KeyringDaemon() {
    (void)SessionBus::shared();
    _keyring.emplace("gnome-keyring-daemon", QStringList{"--foreground", "--unlock", "--components=secrets"},
                     ChildProcess::Environment{{"HOME", scratchPath()}});
    _keyring->process().write("the login password");
    // The daemon reads the password up to the end of its input.
    _keyring->process().closeWriteChannel();
    if (!waitUntil(hasDefaultCollection)) throw std::runtime_error(_keyring->output().toStdString());
}

}  // namespace melvix::test
