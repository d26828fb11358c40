/*
 * Runs a real nginx on two loopback ports, from a configuration written into a scratch folder. The
 * constructor makes the certificate and the root folder first, as the configuration names both,
 * then tries to start the server, with new ports each time.
 */
#include "support/WebNginx.h"

#include <unistd.h>

#include <QDir>
#include <QFile>

#include "support/Loopback.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

// With no daemon and no master, the child process is the server itself, so running() tells whether
// nginx lives.
constexpr auto CONFIGURATION = R"(
daemon off;
master_process off;
pid "%1/nginx.pid";
error_log stderr warn;
events {}
http {
    access_log off;
    keepalive_requests 10000;
    server {
        listen 127.0.0.1:%2;
        listen 127.0.0.1:%3 ssl http2;
        ssl_certificate "%1/certificate.pem";
        ssl_certificate_key "%1/key.pem";
        root "%1/www";
    }
}
)";

int freePort() {
    int port = 0;
    const int probe = listenOnLoopback(port);
    if (probe >= 0) close(probe);
    return port;
}

}  // namespace

// The key is left without a passphrase, so nginx can load it unattended. The address is in
// subjectAltName because clients connect by IP and check it there.
void makeCertificate(const QString& folder) {
    QDir().mkpath(folder);
    ChildProcess maker("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=test", "-addext",
                                   "subjectAltName=IP:127.0.0.1", "-keyout", folder + "/key.pem", "-out",
                                   folder + "/certificate.pem"});
    if (maker.waitForExit() != 0) throw std::runtime_error("no certificate: " + maker.output().toStdString());
}

WebNginx::WebNginx() : _folder(scratchPath("web-nginx")) {
    makeCertificate(_folder);
    QDir().mkpath(root());
    // Another process may take a port before nginx does.
    constexpr int tries = 3;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (start()) return;
    }
    throw std::runtime_error("nginx does not start: " + _process->output().toStdString());
}

bool WebNginx::start() {
    _httpPort = freePort();
    _httpsPort = freePort();
    const QString file = _folder + "/nginx.conf";
    // The pid file is the sign of readiness, so one left by an earlier run would end the wait too
    // soon.
    QFile::remove(_folder + "/nginx.pid");
    putFile(file, QString(CONFIGURATION).arg(_folder).arg(_httpPort).arg(_httpsPort).toUtf8());
    _process =
        std::make_unique<ChildProcess>("/usr/sbin/nginx", QStringList{"-e", "stderr", "-p", _folder, "-c", file});
    // It writes its process id once it listens.
    return waitUntil([&] { return QFile::exists(_folder + "/nginx.pid") || !_process->running(); }) &&
           _process->running();
}

}  // namespace melvix::test
