#pragma once

#include "support/ChildProcess.h"

namespace melvix::test {

/// nginx with its RTMP module on a free loopback port. It sends recordings at the pace of real time.
class Nginx {
public:
    /// Throws when it does not come up.
    Nginx();

    QString recordingsUrl() const { return url("recordings"); }
    QString liveUrl() const { return url("live"); }
    /// To be sought in, the file needs an index of its key frames, as `sampleRecording` has.
    void putRecording(const QString& name, const QByteArray& flv) const;

private:
    QString url(const QString& application) const;
    bool start();

    int _port = 0;
    std::unique_ptr<ChildProcess> _process;
};

}  // namespace melvix::test
