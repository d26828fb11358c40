#include "support/SessionBus.h"

#include "support/Test.h"

namespace melvix::test {
namespace {

/// Without service folders, so that the bus starts nothing by itself.
constexpr auto BUS_CONFIGURATION = R"(<busconfig><type>session</type><listen>%1</listen>
<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy>
</busconfig>)";

QString configuration() {
    const QString path = scratchPath("bus.conf");
    putFile(path, QString(BUS_CONFIGURATION).arg(SessionBus::address()).toUtf8());
    return path;
}

}  // namespace

SessionBus::SessionBus() : _daemon("dbus-daemon", {"--nofork", "--print-address", "--config-file=" + configuration()}) {
    if (!_daemon.waitForOutput("unix:").hasMatch()) throw std::runtime_error(_daemon.output().toStdString());
}

const SessionBus& SessionBus::shared() {
    static const SessionBus* const bus = new SessionBus();  // ended with the process, by its parent-death signal
    return *bus;
}

QString SessionBus::address() {
    return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace melvix::test
