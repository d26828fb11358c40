#include "platform/io/HttpFetch.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTimer>

#include <deque>
#include <map>

#include "platform/io/Files.h"
#include "platform/io/Urls.h"

namespace melvix::platform {
namespace {

constexpr qint64 STREAM_BUFFER_BYTES = 512 * 1024;
constexpr qint64 READ_BUFFER_BYTES = 1024 * 1024;
constexpr qint64 UPLOAD_PIECE_BYTES = 256 * 1024;
constexpr int WATCH_MS = 100;
constexpr int PARTIAL_CONTENT = 206;
constexpr int CONNECTIONS_PER_HOST = 6;
constexpr int MAX_REDIRECTS = 20;
constexpr int HTTP_PORT = 80, HTTPS_PORT = 443;
constexpr auto FORM_BOUNDARY_PREFIX = "melvix-form-";
constexpr int BOUNDARY_RANDOM_BYTES = 12;

/// Since the last traffic on the connections that fetches take turns for.
QElapsedTimer sharedSilence;

/// The fetches of one host that hold a connection, and those that wait for one, in order.
struct HostLine {
    int open = 0;
    std::deque<std::weak_ptr<HttpFetch>> waiting;
};

std::map<QString, HostLine>& lines() {
    static auto& byHost = *new std::map<QString, HostLine>;
    return byHost;
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

/// What the user is told of a failure of the network, before the address.
QString userTextOf(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError: return "无法连接服务器：";
        case QAbstractSocket::RemoteHostClosedError: return "服务器断开了连接：";
        case QAbstractSocket::HostNotFoundError: return "找不到服务器：";
        case QAbstractSocket::SocketTimeoutError: return "服务器没有回应：";
        case QAbstractSocket::SslHandshakeFailedError: return "无法建立安全连接：";
        default: return "网络出错，请检查网络连接：";
    }
}

constexpr auto UNREADABLE_REPLY_FOR_USER = "服务器的回复有误：";
constexpr auto CUT_REPLY_FOR_USER = "服务器断开了连接：";
constexpr auto BAD_REDIRECT_FOR_USER = "服务器把请求转到了不能打开的地址：";
constexpr auto UPLOAD_UNREADABLE_FOR_USER = "无法读取要上传的文件";

QByteArray quoted(QString text) {
    static const QRegularExpression unsafe(R"(["\\\x00-\x1f])");
    return '"' + text.replace(unsafe, "_").toUtf8() + '"';
}

/// Line breaks would start a header of their own.
QByteArray oneLine(QByteArray text) {
    return text.replace('\r', ' ').replace('\n', ' ');
}

QByteArray formBoundary() {
    QByteArray random(BOUNDARY_RANDOM_BYTES, 0);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), BOUNDARY_RANDOM_BYTES / 4);
    return FORM_BOUNDARY_PREFIX + random.toHex();
}

QByteArray formStart(const QByteArray& boundary, const Upload& upload) {
    const QString name = upload.fileName.isEmpty() ? QFileInfo(upload.path).fileName() : upload.fileName;
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(upload.fieldName) +
           "; filename=" + quoted(name) + "\r\nContent-Type: application/octet-stream\r\n\r\n";
}

QByteArray formEnd(const QByteArray& boundary) {
    return "\r\n--" + boundary + "--\r\n";
}

QByteArray hostField(const QUrl& url) {
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':')) host = '[' + host + ']';
    const int standard = url.scheme() == "https" ? HTTPS_PORT : HTTP_PORT;
    return url.port(standard) == standard ? host : host + ':' + QByteArray::number(url.port());
}

QString socketErrorName(QAbstractSocket::SocketError error) {
    const char* name = QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(error);
    return name ? QString(name) : "SocketError " + QString::number(error);
}

}  // namespace

void HttpFetch::begin(const QString& url) {
    if (const auto& upload = options().upload) {
        _file = std::make_unique<QFile>(upload->path);
        if (!fileExists(upload->path) || !_file->open(QFile::ReadOnly)) {
            return failLater("the file to upload cannot be read", UPLOAD_UNREADABLE_FOR_USER);
        }
    }
    _watchdog = new QTimer;
    QObject::connect(_watchdog, &QTimer::timeout, _watchdog, [check = guard([this] { watch(); })] { check(); });
    _watchdog->start(WATCH_MS);
    _silence.start();
    open(QUrl(url));
}

void HttpFetch::open(const QUrl& url) {
    _url = url;
    // A stream may hold its connection for an hour, so it must not take one of the few that a host is given.
    if (options().onChunk) return connectNow();

    _line = url.scheme() + "://" + hostField(url);
    HostLine& line = lines()[_line];
    if (line.open >= CONNECTIONS_PER_HOST) {
        _waitsInLine = true;
        line.waiting.push_back(std::static_pointer_cast<HttpFetch>(refOf(this)));
        return;
    }
    ++line.open;
    connectNow();
}

void HttpFetch::connectNow() {
    _waitsInLine = false;
    _silence.start();
    _reader.emplace();
    const bool secure = _url.scheme() == "https";
    _socket = secure ? new QSslSocket : new QTcpSocket;
    _socket->setReadBufferSize(options().onChunk ? STREAM_BUFFER_BYTES : READ_BUFFER_BYTES);

    const auto hear = [this](auto signal, auto action) { QObject::connect(_socket, signal, _socket, guard(action)); };
    hear(&QTcpSocket::readyRead, [this] { proceed(); });
    hear(&QTcpSocket::bytesWritten, [this](qint64 count) { noteWritten(count); });
    hear(&QTcpSocket::disconnected, [this] {
        _peerClosed = true;
        proceed();
    });
    hear(&QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            return fail(socketErrorName(error), userTextOf(error) + loggableUrl());
        _peerClosed = true;
        proceed();
    });
    if (auto* ssl = qobject_cast<QSslSocket*>(_socket)) {
        QObject::connect(ssl, &QSslSocket::encrypted, ssl, guard([this] { sendRequest(); }));
        ssl->connectToHostEncrypted(_url.host(), quint16(_url.port(HTTPS_PORT)));
    } else {
        hear(&QTcpSocket::connected, [this] { sendRequest(); });
        _socket->connectToHost(_url.host(), quint16(_url.port(HTTP_PORT)));
    }
}

void HttpFetch::leaveLine() {
    if (_line.isEmpty()) return;
    HostLine& line = lines()[std::exchange(_line, {})];
    if (!std::exchange(_waitsInLine, false)) --line.open;
    while (line.open < CONNECTIONS_PER_HOST && !line.waiting.empty()) {
        const auto next = line.waiting.front().lock();
        line.waiting.pop_front();
        if (!next || !next->_waitsInLine || !next->active()) continue;
        ++line.open;
        next->connectNow();
    }
}

QByteArray HttpFetch::requestHead(qint64 bodyBytes, const QByteArray& contentType) const {
    const bool posts = options().upload || options().post;
    QUrl path = _url;
    if (path.path().isEmpty()) path.setPath("/");
    const QByteArray target = path.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment |
                                             QUrl::FullyEncoded | QUrl::NormalizePathSegments);

    QByteArray head = (posts ? "POST " : "GET ") + target + " HTTP/1.1\r\nHost: " + hostField(_url) +
                      "\r\nUser-Agent: Melvix\r\nAccept: */*\r\nAccept-Encoding: identity\r\nConnection: close\r\n";
    if (options().rangeStart > 0) head += "Range: bytes=" + QByteArray::number(options().rangeStart) + "-\r\n";
    if (const auto& post = options().post) {
        for (const auto& [name, value] : post->headers) head += oneLine(name) + ": " + oneLine(value) + "\r\n";
    }
    if (!contentType.isEmpty()) head += "Content-Type: " + contentType + "\r\n";
    if (posts) head += "Content-Length: " + QByteArray::number(bodyBytes) + "\r\n";
    return head + "\r\n";
}

void HttpFetch::sendRequest() {
    if (!stillWanted()) return;
    noteTraffic();
    _written = 0;
    if (const auto& post = options().post) {
        const QByteArray head = requestHead(post->body.size());
        _requestHeadBytes = head.size();
        _requestBytes = head.size() + post->body.size();
        _socket->write(head + post->body);
    } else if (const auto& upload = options().upload) {
        const QByteArray boundary = formBoundary();
        const QByteArray start = formStart(boundary, *upload);
        _formEnd = formEnd(boundary);
        _fileLeft = _file->size();
        const qint64 bodyBytes = start.size() + _fileLeft + _formEnd.size();
        const QByteArray head = requestHead(bodyBytes, "multipart/form-data; boundary=" + boundary);
        _requestHeadBytes = head.size();
        _requestBytes = head.size() + bodyBytes;
        _socket->write(head + start);
        sendMoreOfTheFile();
    } else {
        const QByteArray head = requestHead(0);
        _requestHeadBytes = _requestBytes = head.size();
        _socket->write(head);
    }
}

void HttpFetch::sendMoreOfTheFile() {
    while (_file && _socket && _socket->bytesToWrite() < UPLOAD_PIECE_BYTES) {
        if (_fileLeft == 0) {
            _socket->write(_formEnd);
            _file.reset();
            return;
        }
        const QByteArray piece = _file->read(std::min(_fileLeft, UPLOAD_PIECE_BYTES));
        if (piece.isEmpty()) return fail("the file to upload cannot be read", UPLOAD_UNREADABLE_FOR_USER);
        _fileLeft -= piece.size();
        _socket->write(piece);
    }
}

void HttpFetch::noteWritten(qint64 count) {
    _written += count;
    noteBytes(count);
    if (options().upload || options().post) {
        reportProgress(std::max<qint64>(0, _written - _requestHeadBytes), _requestBytes - _requestHeadBytes);
    }
    if (!active()) return;
    if (_written >= _requestBytes) noteTraffic();
    sendMoreOfTheFile();
}

void HttpFetch::proceed() {
    if (!stillWanted() || paused() || !_socket) return;
    readSocket();
    if (!active() || paused() || !_socket) return;
    if (_reader->done()) return finish();
    if (_peerClosed && _socket->bytesAvailable() == 0) readEnd();
}

void HttpFetch::readSocket() {
    while (active() && !paused() && _socket && _socket->bytesAvailable() > 0 && !_reader->done()) {
        const QByteArray bytes = _socket->read(STREAM_BUFFER_BYTES);
        if (bytes.isEmpty()) return;
        noteBytes(bytes.size());
        if (const auto read = _reader->read(bytes); !read)
            return fail(read.error(), UNREADABLE_REPLY_FOR_USER + loggableUrl());
        if (!_hasHead && _reader->hasHead()) {
            readHead();
            if (!active() || !_hasHead) return;  // failed, or gone on to where it was redirected
        }
        const QByteArray body = _reader->takeBody();
        const qint64 skipped = std::min<qint64>(_toSkip, body.size());
        _toSkip -= skipped;
        receive(skipped > 0 ? body.mid(skipped) : body);
    }
}

void HttpFetch::readHead() {
    _hasHead = true;
    noteTraffic();
    const HttpReader::Head& head = _reader->head();
    if (isRedirect(head.status) && followedRedirect()) return;
    if (head.status / 100 != 2) {
        return fail("status " + QString::number(head.status),
                    QString("服务器出错（状态 %1）：").arg(head.status) + loggableUrl());
    }

    const bool partial = head.status == PARTIAL_CONTENT;
    _toSkip = partial ? 0 : options().rangeStart;
    const QByteArray total = partial ? head.field("content-range").split('/').last()
                                     : QByteArray::number(std::max<qint64>(0, _reader->bodyLength()));
    expect(std::max<qint64>(0, total.toLongLong()));
}

bool HttpFetch::followedRedirect() {
    const QByteArray location = _reader->head().field("location");
    if (location.isEmpty() || options().upload || options().post) return false;
    const QUrl next = _url.resolved(QUrl::fromEncoded(location));
    if (!isWebUrl(next.toString())) {
        fail("a redirect away from the web", BAD_REDIRECT_FOR_USER + loggableUrl());
    } else if (_url.scheme() == "https" && next.scheme() != "https") {
        fail("a redirect to a connection that is not encrypted", BAD_REDIRECT_FOR_USER + loggableUrl());
    } else if (++_redirects > MAX_REDIRECTS) {
        fail("too many redirects", BAD_REDIRECT_FOR_USER + loggableUrl());
    } else {
        closeConnection();
        open(next);
    }
    return true;
}

void HttpFetch::readEnd() {
    if (const auto ended = _reader->readEnd(); !ended) return fail(ended.error(), CUT_REPLY_FOR_USER + loggableUrl());
    finish();
}

void HttpFetch::closeConnection() {
    if (_socket) {
        QObject::disconnect(_socket, nullptr, nullptr, nullptr);
        _socket->abort();
        _socket->deleteLater();
        _socket = nullptr;
    }
    _reader.reset();
    _hasHead = _peerClosed = false;
    leaveLine();
}

void HttpFetch::release() {
    closeConnection();
    _file.reset();
    if (_watchdog) {
        _watchdog->stop();
        _watchdog->deleteLater();
    }
}

void HttpFetch::noteTraffic() {
    _bytesSinceTraffic = 0;
    _silence.start();
    if (!_line.isEmpty()) sharedSilence.start();
}

void HttpFetch::noteBytes(qint64 count) {
    _bytesSinceTraffic += count;
    if (_bytesSinceTraffic >= MIN_STALL_BYTES) noteTraffic();
}

void HttpFetch::watch() {
    if (!stillWanted()) return;
    if (paused()) _silence.start();
    const bool waitsItsTurn = _waitsInLine && sharedSilence.isValid() && !sharedSilence.hasExpired(stallTimeout());
    if (!waitsItsTurn && _silence.hasExpired(stallTimeout()))
        fail("the server does not answer", "服务器没有回应：" + loggableUrl());
}

}  // namespace melvix::platform
