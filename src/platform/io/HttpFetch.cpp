#include "platform/io/HttpFetch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

#include "platform/io/Files.h"

namespace melvix::platform {
namespace {

constexpr qint64 STREAM_BUFFER_BYTES = 512 * 1024;
constexpr int WATCH_MS = 100;
constexpr int PARTIAL_CONTENT = 206;

/// Since the last traffic on the connections that all but streamed fetches share.
QElapsedTimer sharedSilence;

QNetworkAccessManager& sharedManager() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

/// What the user is told of a failure of the network, before the address.
QString userTextOf(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError: return "无法连接服务器：";
        case QNetworkReply::RemoteHostClosedError: return "服务器断开了连接：";
        case QNetworkReply::HostNotFoundError: return "找不到服务器：";
        case QNetworkReply::TimeoutError: return "服务器没有回应：";
        case QNetworkReply::SslHandshakeFailedError: return "无法建立安全连接：";
        default: return "网络出错，请检查网络连接：";
    }
}

QByteArray quoted(QString text) {
    static const QRegularExpression unsafe(R"(["\\\x00-\x1f])");
    return '"' + text.replace(unsafe, "_").toUtf8() + '"';
}

std::unique_ptr<QHttpMultiPart> formOf(const Upload& upload) {
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    auto* file = new QFile(upload.path, form.get());
    if (!fileExists(upload.path) || !file->open(QFile::ReadOnly)) return nullptr;

    const QString name = upload.fileName.isEmpty() ? QFileInfo(upload.path).fileName() : upload.fileName;
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      "form-data; name=" + quoted(upload.fieldName) + "; filename=" + quoted(name));
    part.setRawHeader("Content-Type", "application/octet-stream");
    part.setBodyDevice(file);
    form->append(part);
    return form;
}

int statusOf(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

}  // namespace

void HttpFetch::begin(const QString& url) {
    // A stream may hold its connection for an hour, so it must not take one of the few that a manager opens to a host.
    auto* manager = options().onChunk ? new QNetworkAccessManager(QCoreApplication::instance()) : &sharedManager();
    if (options().onChunk) _ownManager = manager;

    _reply = send(*manager, requestFor(url));
    if (!_reply) return failLater("the file to upload cannot be read", "无法读取要上传的文件");
    if (options().onChunk) _reply->setReadBufferSize(STREAM_BUFFER_BYTES);
    _silence.start();
    listen();
}

QNetworkRequest HttpFetch::requestFor(const QString& url) const {
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);  // it ignores the size of the read buffer
    if (options().onChunk || options().rangeStart > 0) request.setRawHeader("Accept-Encoding", "identity");
    if (options().rangeStart > 0) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(options().rangeStart) + '-');
    }
    return request;
}

QNetworkReply* HttpFetch::send(QNetworkAccessManager& manager, const QNetworkRequest& request) const {
    if (const auto& post = options().post) {
        QNetworkRequest withHeaders = request;
        for (const auto& [name, value] : post->headers) withHeaders.setRawHeader(name, value);
        return manager.post(withHeaders, post->body);
    }
    if (!options().upload) return manager.get(request);
    auto form = formOf(*options().upload);
    if (!form) return nullptr;
    auto* reply = manager.post(request, form.get());
    form.release()->setParent(reply);
    return reply;
}

void HttpFetch::listen() {
    const auto hear = [this](auto signal, auto action) {
        QObject::connect(_reply, signal, _reply, Action(guard(action)));
    };
    hear(&QNetworkReply::requestSent, [this] { noteTraffic(); });
    hear(&QNetworkReply::readyRead, [this] { proceed(); });
    hear(&QNetworkReply::finished, [this] { proceed(); });
    const auto onSent = guard([this](qint64 sent, qint64 total) {
        noteBytes(sent - std::exchange(_sent, sent));
        if (total > 0) reportProgress(sent, total);
    });
    if (options().upload || options().post) {
        QObject::connect(_reply, &QNetworkReply::uploadProgress, _reply,
                         [onSent](qint64 sent, qint64 total) { onSent(sent, total); });
    }

    auto* watchdog = new QTimer(_reply);
    watchdog->callOnTimeout(_reply, [check = guard([this] { watch(); })] { check(); });
    watchdog->start(WATCH_MS);
}

void HttpFetch::noteTraffic() {
    _hasConnection = true;
    _bytesSinceTraffic = 0;
    _silence.start();
    if (!_ownManager) sharedSilence.start();
}

void HttpFetch::noteBytes(qint64 count) {
    _bytesSinceTraffic += count;
    if (_bytesSinceTraffic >= MIN_STALL_BYTES) noteTraffic();
}

void HttpFetch::watch() {
    if (!stillWanted()) return;
    if (paused()) _silence.start();
    const bool waitsInLine =
        !_hasConnection && !_ownManager && sharedSilence.isValid() && !sharedSilence.hasExpired(stallTimeout());
    if (!waitsInLine && _silence.hasExpired(stallTimeout()))
        fail("the server does not answer", "服务器没有回应：" + loggableUrl());
}

void HttpFetch::proceed() {
    if (!stillWanted() || paused() || !_reply) return;
    if (!_hasHead && statusOf(*_reply) != 0) {
        noteTraffic();
        readHead();
    }
    readBody();
    if (!active() || paused() || !_reply->isFinished()) return;

    if (_reply->error() == QNetworkReply::NoError && _hasHead) return finish();
    // Qt's own text would hold the whole URL, with whatever secret is in its query.
    fail(QDebug::toString(_reply->error()).section("::", -1), userTextOf(_reply->error()) + loggableUrl());
}

void HttpFetch::readHead() {
    _hasHead = true;
    const int status = statusOf(*_reply);
    if (status / 100 != 2)
        return fail("status " + QString::number(status),
                    QString("服务器出错（状态 %1）：").arg(status) + loggableUrl());

    const bool partial = status == PARTIAL_CONTENT;
    _toSkip = partial ? 0 : options().rangeStart;
    const QByteArray total =
        partial ? _reply->rawHeader("Content-Range").split('/').last() : _reply->rawHeader("Content-Length");
    expect(std::max<qint64>(0, total.toLongLong()));
}

void HttpFetch::readBody() {
    while (active() && !paused() && _reply->bytesAvailable() > 0) {
        const QByteArray chunk = _reply->read(STREAM_BUFFER_BYTES);
        if (chunk.isEmpty()) return;
        noteBytes(chunk.size());
        const qint64 skipped = std::min<qint64>(_toSkip, chunk.size());
        _toSkip -= skipped;
        receive(skipped > 0 ? chunk.mid(skipped) : chunk);
    }
}

void HttpFetch::release() {
    if (_reply) {
        // Not from inside one of its own signals.
        QMetaObject::invokeMethod(_reply, &QNetworkReply::abort, Qt::QueuedConnection);
        _reply->deleteLater();
    }
    if (_ownManager) _ownManager->deleteLater();
}

}  // namespace melvix::platform
