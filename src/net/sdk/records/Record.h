#pragma once

#include "net/sdk/Secrets.h"
#include "net/sdk/records/Field.h"
#include "platform/core/Json.h"

namespace melvix::net {

/// What a record, whose `fields` name its members, puts into a request.
template <class Record>
QJsonObject toJson(Record record) {
    return jsonOf(record.fields());
}

/// The base of a reply record `Self`, which has a `NAME` and `fields`, and may have a `filled` of its own.
template <class Self>
struct Reply {
    static Self formatObject(const QJsonValue& obj) {
        Self record;
        fillFields(record.fields(), obj, Self::NAME);
        record.filled(obj);
        return record;
    }

    /// One line for the debug log.
    QString toString() const {
        const QByteArray json = writeJson(toJson(static_cast<const Self&>(*this)));
        return QString("[%1] ").arg(Self::NAME) + maskSecrets(QString::fromUtf8(json));
    }

    /// For rules beyond the common filling.
    void filled(const QJsonValue&) {}
};

/// A reply with a return code, 0 for success, and the server's words.
template <class Self>
struct StatusReply : Reply<Self> {
    int32_t ret = 0;
    QString msg;

    Fields fields() { return with({}); }

protected:
    Fields with(Fields own) { return joined(std::move(own), {{"ret", &ret}, {"msg", &msg}}); }
};

/// The server defines the rows.
template <class Self>
struct ListReply : StatusReply<Self> {
    JsonList list = QJsonArray();

    Fields fields() { return this->with({{"list", &list}}); }
};

template <class Self>
struct InfoReply : StatusReply<Self> {
    QJsonValue info;

    Fields fields() { return this->with({{"info", &info}}); }
};

}  // namespace melvix::net
