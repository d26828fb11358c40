#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include "platform/io/Fetch.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace melvix::platform {

/// The fetch of an http or https URL.
class HttpFetch : public Fetch {
private:
    void begin(const QString& url) override;
    void proceed() override;
    void release() override;

    QNetworkRequest requestFor(const QString& url) const;
    QNetworkReply* send(QNetworkAccessManager& manager, const QNetworkRequest& request) const;
    void listen();
    /// A connection, a request sent or a head received, or enough bytes: the server is not stalling.
    void noteTraffic();
    void noteBytes(qint64 count);
    void watch();
    void readHead();
    void readBody();

    QPointer<QNetworkReply> _reply;
    QPointer<QObject> _ownManager;
    QElapsedTimer _silence;
    qint64 _toSkip = 0;
    qint64 _bytesSinceTraffic = 0;
    qint64 _sent = 0;
    bool _hasConnection = false;
    bool _hasHead = false;
};

}  // namespace melvix::platform
