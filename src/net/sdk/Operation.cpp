/*
 * Carries a call from submission to answer. submit sends it or queues it, send builds the URL and
 * hands it to a loader, and both the reply and the failure end in conclude, which frees the
 * operation and starts waiting calls.
 */
#include "net/sdk/Operation.h"

#include "net/loader/web/StepLoader.h"
#include "platform/core/Log.h"

namespace melvix::net {

QString Operation::encode(const QJsonObject& request) const {
    return _options.secret ? Service::makeSecretQuery(request) : Service::makeQuery(request);
}

QJsonValue Operation::decode(const QString& reply) const {
    // Returns before makeResponse, which would log the text.
    if (_options.secret) return parseJson(reply.toUtf8()).valueOr({});
    Service::trace(_tag, "收到反馈：" + reply);
    return Service::makeResponse(reply);
}

void Operation::submit(Call call) {
    _pending ? _waiting.push_back(std::move(call)) : send(call);
}

void Operation::send(const Call& call) {
    // Set before the load is handed over, so that a loader answering at once does not have its
    // release overwritten.
    _pending = call.holds;
    const QString url = Service::makeUrl(_path, call.query());
    if (!_options.secret) Service::trace(_tag, "发送请求：" + loggable(url));

    const auto replied = [this, call](const Resource& body) {
        conclude(call, [&] { call.reply(decode(body.text())); });
    };
    const auto failed = [this, call] { conclude(call, call.error); };
    RequestLoader& loader = _options.loader ? *_options.loader : web::StepLoader::me();
    loader.addLoad(url, {this, replied}, false, RequestLoader::TYPE_STRING, {this, failed});
}

void Operation::conclude(const Call& call, const Action& tell) {
    // A holding call is still pending here, so a call that its callback makes is queued or
    // refused.
    runProtected(tell);
    if (call.holds) _pending = false;
    // A call without a callback leaves `_pending` false, so the loop goes on until one holds.
    while (!_pending && !_waiting.empty()) {
        const Call next = std::move(_waiting.front());
        _waiting.pop_front();
        send(next);
    }
}

}  // namespace melvix::net
