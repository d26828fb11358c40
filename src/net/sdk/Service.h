#pragma once

#include <QJsonObject>
#include <QStringList>

#include "net/sdk/Answer.h"

namespace melvix::net {

/// The keys to which a request is reduced; null for all. Operations add to it the keys that they always send.
using KeyFilter = Ref<QStringList>;

/// The base of the web services: how a request becomes a URL, and a reply a value.
class Service : public Object {
protected:
    friend class Operation;

    /// The value of the query key `p`, and a random piece that defeats caches. The Base64 is not percent-encoded.
    static QString makeQuery(const QJsonObject& res);
    /// Keeps the keys in `filter`, or with a `filterMode` of 0 the others.
    static QString makeQueryWithFilter(const QJsonObject& res, const KeyFilter& filter, int32_t filterMode = 1);
    /// The same as `makeQuery` for a request with a credential, which is not logged.
    static QString makeSecretQuery(const QJsonObject& res);
    /// Null when the text is not JSON.
    static QJsonValue makeResponse(const QString& res);

    /// `path` is the service's, followed by the endpoint where there is one.
    static QString makeUrl(const QString& path, const QString& query);
    /// Writes a debug line while the setting is on, with secrets masked.
    static void trace(const char* source, const QString& text);
};

}  // namespace melvix::net
