#include "support/KeyringDaemon.h"

#include "support/Test.h"

namespace melvix::test {
namespace {

/// Without service folders, so that the bus starts nothing by itself.
constexpr auto BUS_CONFIGURATION = R"(<busconfig><type>session</type><listen>%1</listen>
<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy>
</busconfig>)";

bool hasDefaultCollection() {
    ChildProcess query("dbus-send", {"--print-reply", "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
                                     "org.freedesktop.Secret.Service.ReadAlias", "string:default"});
    return query.waitForExit() == 0 && query.output().contains("/collection/");
}

}  // namespace

KeyringDaemon::KeyringDaemon() {
    const QString configuration = scratchPath("bus.conf");
    putFile(configuration, QString(BUS_CONFIGURATION).arg(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")).toUtf8());
    _bus.emplace("dbus-daemon", QStringList{"--nofork", "--print-address", "--config-file=" + configuration});
    if (!_bus->waitForOutput("unix:").hasMatch()) throw std::runtime_error(_bus->output().toStdString());

    _keyring.emplace("gnome-keyring-daemon", QStringList{"--foreground", "--unlock", "--components=secrets"},
                     ChildProcess::Environment{{"HOME", scratchPath()}});
    _keyring->process().write("the login password");
    _keyring->process().closeWriteChannel();
    if (!waitUntil(hasDefaultCollection)) throw std::runtime_error(_keyring->output().toStdString());
}

}  // namespace melvix::test
