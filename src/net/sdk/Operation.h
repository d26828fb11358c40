#pragma once

#include <deque>

#include "net/sdk/SdkSettings.h"
#include "net/sdk/Service.h"
#include "net/sdk/records/Record.h"

namespace melvix::net {

class RequestLoader;

/// The answer that a parsed reply gives.
template <class Record>
Answer<Record> answerOf(const QJsonValue& reply) {
    if constexpr (std::is_same_v<Record, bool>) {
        return {make<bool>(true)};
    } else {
        return {reply.isNull() ? nullptr : make<Record>(Record::formatObject(reply))};
    }
}

/// One operation of a service, with its pending call. A call is pending until its callback has returned; one made
/// without a callback never is.
class Operation : public Object {
public:
    /// What becomes of a call while another is pending.
    enum class Policy {
        Refuse,   ///< its callback gets `ERR_STLL_LOADING` at once
        Queue,    ///< it is made when its turn comes
        Overlap,  ///< it is sent all the same
    };

    struct Options {
        bool secret = false;              ///< nothing of its requests and replies is logged
        RequestLoader* loader = nullptr;  ///< the services' shared queue when null
    };

    /// Makes the query, at the moment when the call is sent.
    using Query = std::function<QString()>;

    /// `tag` marks its debug lines.
    Operation(const char* tag, QString path, Policy policy) : Operation(tag, std::move(path), policy, Options()) {}
    Operation(const char* tag, QString path, Policy policy, Options options)
        : _tag(tag), _path(std::move(path)), _policy(policy), _options(options) {}

    bool pending() const { return _pending; }

    template <class Record>
    void callWith(Query query, const Back<Record>& back, ErrorBack error = {}) {
        if (_pending && _policy == Policy::Refuse) return back({.error = SdkSettings::ERR_STLL_LOADING});
        const auto reply = [back](const QJsonValue& json) { back(answerOf<Record>(json)); };
        submit({std::move(query), reply, std::move(error), back && _policy != Policy::Overlap});
    }

    /// Sends a whole request record.
    template <class Request, class Record>
    void call(const Request& request, const Back<Record>& back, ErrorBack error = {}) {
        callWith([this, json = toJson(request)] { return encode(json); }, back, std::move(error));
    }

private:
    struct Call {
        Query query;
        std::function<void(const QJsonValue&)> reply;
        ErrorBack error;
        bool holds;  ///< whether it makes the operation pending
    };

    QString encode(const QJsonObject& request) const;
    QJsonValue decode(const QString& reply) const;
    void submit(Call call);
    void send(const Call& call);
    void conclude(const Call& call, const Action& tell);

    const char* _tag;
    QString _path;
    Policy _policy;
    Options _options;
    bool _pending = false;
    std::deque<Call> _waiting;
};

}  // namespace melvix::net
