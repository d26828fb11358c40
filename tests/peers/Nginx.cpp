/*
 * Starts a private nginx that serves RTMP from a scratch folder, with one application for
 * recordings and one for live streams. Each attempt picks a port, writes the configuration and
 * waits for the process to come up or die.
 */
#include "peers/Nginx.h"

#include <QFile>
#include <QTcpServer>

#include "support/Test.h"

namespace melvix::test {
namespace {

// Running in the foreground without a master keeps nginx the very process that `ChildProcess`
// started, so `running` tells the truth about it.
constexpr auto CONFIGURATION = R"(
load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;
daemon off;
master_process off;
pid "%1/nginx.pid";
error_log stderr warn;
events {}
rtmp {
    access_log off;
    server {
        listen 127.0.0.1:%2;
        application recordings { play "%1/recordings"; }
        application live { live on; }
    }
}
)";

int freePort() {
    QTcpServer probe;
    // With no port given, the system picks a free one. The probe closes on return, which frees it
    // for nginx.
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

}  // namespace

Nginx::Nginx() {
    // Another process may take the port before nginx does.
    constexpr int tries = 3;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (start()) return;
    }
    throw std::runtime_error("nginx does not start: " + _process->output().toStdString());
}

bool Nginx::start() {
    const QString folder = scratchPath("nginx");
    const QString file = folder + "/nginx.conf";
    _port = freePort();
    putFile(file, QString(CONFIGURATION).arg(folder).arg(_port).toUtf8());
    _process = std::make_unique<ChildProcess>("/usr/sbin/nginx", QStringList{"-e", "stderr", "-p", folder, "-c", file});
    // It writes its process id once it listens.
    return waitUntil([&] { return QFile::exists(folder + "/nginx.pid") || !_process->running(); }) &&
           _process->running();
}

QString Nginx::url(const QString& application) const {
    return QString("rtmp://127.0.0.1:%1/%2").arg(_port).arg(application);
}

void Nginx::putRecording(const QString& name, const QByteArray& flv) const {
    // The name gets its extension here, so "a" becomes "a.flv" in the folder that the recordings
    // application plays from.
    putFile(scratchPath("nginx/recordings/" + name + ".flv"), flv);
}

}  // namespace melvix::test
