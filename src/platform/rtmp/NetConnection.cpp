/*
 * Offers one connection to scripts, either through an `RtmpClient` or, for an empty address,
 * without any server. Reports made here are put off with `callLater`, so that none arrives within
 * the call that caused it. Replacing or closing the link ends the old attempt.
 */
#include "platform/rtmp/NetConnection.h"

#include <QUrl>

#include "platform/core/Clock.h"
#include "platform/rtmp/RtmpClient.h"

namespace melvix::platform {

NetConnection::~NetConnection() {
    if (_link) _link->close();
}

void NetConnection::connect(const QString& uri, const QVariantList& arguments) {
    close();
    _uri = uri;
    _playsFiles = uri.isEmpty();
    if (_playsFiles) {
        return callLater(this, [this] {
            // Checked again, because `close` may have been called in the meantime.
            if (_playsFiles) dispatchEvent(NetStatusEvent(NetStatusEvent::status(NetStatusEvent::CONNECT_SUCCESS)));
        });
    }

    const QUrl url(uri.trimmed());
    if (url.scheme() != "rtmp" || url.host().isEmpty()) {
        return reportLater(NetStatusEvent::error(NetStatusEvent::CONNECT_FAILED));
    }
    _link = make<RtmpClient>(guard([this](const QVariantMap& info) { dispatchEvent(NetStatusEvent(info)); }),
                             [this] { return _client; });
    _link->connect(url, arguments);
}

void NetConnection::close() {
    // Asked first, since the lines below clear what `connected` looks at. An attempt that is still
    // under way closes without a report.
    if (connected()) reportLater(NetStatusEvent::status(NetStatusEvent::CONNECT_CLOSED));
    // The member is null before the link closes, so nothing called from there finds the old link.
    if (const auto link = std::exchange(_link, nullptr)) link->close();
    _playsFiles = false;
}

bool NetConnection::connected() const {
    return _playsFiles || (_link && _link->connected());
}

bool NetConnection::connecting() const {
    return _link && _link->connecting();
}

void NetConnection::call(const QString& method, Responder responder, const QVariantList& arguments) {
    if (_link && _link->connected()) return _link->call({method, arguments}, std::move(responder));
    // Without a status function, a call that cannot be sent fails silently.
    if (!responder.status) return;
    callLater(this, [status = responder.status] { status(NetStatusEvent::error(NetStatusEvent::CALL_FAILED)); });
}

void NetConnection::reportLater(const QVariantMap& info) {
    callLater(this, [this, info] { dispatchEvent(NetStatusEvent(info)); });
}

}  // namespace melvix::platform
