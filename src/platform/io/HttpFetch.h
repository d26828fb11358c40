#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QUrl>

#include "platform/io/Fetch.h"
#include "platform/io/HttpReader.h"

class QFile;
class QTcpSocket;
class QTimer;

namespace melvix::platform {

/// The fetch of an http or https URL, on a connection of its own that is closed the moment the fetch ends. Fetches
/// that are not streamed take turns for the few connections that a host is given at once.
class HttpFetch : public Fetch {
private:
    void begin(const QString& url) override;
    void proceed() override;
    void release() override;

    void open(const QUrl& url);
    void connectNow();
    void leaveLine();
    QByteArray requestHead(qint64 bodyBytes, const QByteArray& contentType = {}) const;
    void sendRequest();
    void sendMoreOfTheFile();
    void noteWritten(qint64 count);
    void readSocket();
    void readHead();
    /// True when the reply was a redirect that has been dealt with.
    bool followedRedirect();
    void readEnd();
    void closeConnection();
    /// A connection, a request sent or a head received, or enough bytes: the server is not stalling.
    void noteTraffic();
    void noteBytes(qint64 count);
    void watch();

    QUrl _url;
    QString _line;  ///< the host whose connections it takes turns for; empty when it has its own
    QPointer<QTcpSocket> _socket;
    QPointer<QTimer> _watchdog;
    std::optional<HttpReader> _reader;
    std::unique_ptr<QFile> _file;  ///< uploaded after the form's head
    QByteArray _formEnd;
    qint64 _fileLeft = 0;
    qint64 _requestBytes = 0;  ///< the request's head and body
    qint64 _requestHeadBytes = 0;
    qint64 _written = 0;
    QElapsedTimer _silence;
    qint64 _toSkip = 0;
    qint64 _bytesSinceTraffic = 0;
    int _redirects = 0;
    bool _waitsInLine = false;
    bool _hasHead = false;
    bool _peerClosed = false;
};

}  // namespace melvix::platform
