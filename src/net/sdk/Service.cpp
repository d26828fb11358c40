/*
 * Turns a request into the text that follows `p=`, builds the URL around it and parses the reply.
 * makeQuery logs the request and passes it to makeSecretQuery, which does the encoding and logs
 * nothing; makeQueryWithFilter first drops keys and then takes the same path.
 */
#include "net/sdk/Service.h"

#include "net/sdk/Base64.h"
#include "net/sdk/SdkSettings.h"
#include "net/sdk/Secrets.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace melvix::net {

QString Service::makeQuery(const QJsonObject& res) {
    trace("Service.makeQuery", "编码请求：" + QString::fromUtf8(writeJson(res)));
    return makeSecretQuery(res);
}

QString Service::makeQueryWithFilter(const QJsonObject& res, const KeyFilter& filter, int32_t filterMode) {
    if (!filter) return makeQuery(res);
    QJsonObject kept;
    for (const QString& key : res.keys()) {
        // With the keys a and b and a filter of a, mode 1 keeps a and mode 0 keeps b. Any other
        // mode acts as 1.
        if (filter->contains(key) == (filterMode != 0)) kept[key] = res[key];
    }
    if (kept.isEmpty()) trace("Service.makeQuery", "滤镜编码请求全部条件都未满足，将发送空对象");
    return makeQuery(kept);
}

QString Service::makeSecretQuery(const QJsonObject& res) {
    constexpr int digits = 16;
    return Base64::encode(QString::fromUtf8(writeJson(res))) +
           "&swfver=" + QString::number(Clock::random(), 'f', digits);
}

QJsonValue Service::makeResponse(const QString& res) {
    trace("Service.makeResponse", "解码结果：" + (res.isEmpty() ? "无任何数据返回" : res));
    return parseJson(res.toUtf8()).valueOr({});
}

QString Service::makeUrl(const QString& path, const QString& query) {
    // The query comes last, as it brings its own `&swfver=` parameter after the Base64.
    return SdkSettings::SERVER_ADDR + path + "?i=" + QString::number(SdkSettings::APP_ID) + "&p=" + query;
}

void Service::trace(const char* source, const QString& text) {
    if (SdkSettings::DEBUG) debugLog(source, maskSecrets(text));
}

}  // namespace melvix::net
