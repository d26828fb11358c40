#pragma once

#include <QString>

#include <memory>

#include "support/ChildProcess.h"

namespace melvix::test {

/// Makes a certificate of its own for 127.0.0.1 and its key, as `certificate.pem` and `key.pem` in `folder`. Throws
/// when it cannot.
void makeCertificate(const QString& folder);

/// nginx, a web server that shares no code with us, serving the files below `root()` on free loopback ports: over http
/// with HTTP/1.1, and over https with HTTP/2 and a certificate of its own.
class WebNginx {
public:
    /// Throws when it does not come up.
    WebNginx();

    /// The folder whose files it serves.
    QString root() const { return _folder + "/www"; }
    QString certificate() const { return _folder + "/certificate.pem"; }
    int port(bool secure) const { return secure ? _httpsPort : _httpPort; }

private:
    bool start();

    QString _folder;
    int _httpPort = 0, _httpsPort = 0;
    std::unique_ptr<ChildProcess> _process;
};

}  // namespace melvix::test
