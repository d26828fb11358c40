#include "net/sdk/records/UserRecords.h"

namespace melvix::net {
namespace {

bool isRefusal(const QJsonValue& reply) {
    return jsonNumber(reply["sid"]) < 0;
}

/// Servers send numbers as numbers or as text; a truth value, list or object in their place is no number at all.
bool mayBeNumber(const QJsonValue& value) {
    return value.isUndefined() || value.isNull() || value.isDouble() || value.isString();
}

bool isListOfNumbers(const QJsonValue& value) {
    return value.isUndefined() || value.isNull() ||
           (value.isArray() && std::ranges::all_of(value.toArray(), [](const QJsonValue& member) {
                return member.isDouble() || member.isString();
            }));
}

}  // namespace

Fields UserInfoData::fields() {
    return {{"uid", &uid},
            {"name", &name},
            {"sta", &sta},
            {"grade", &grade},
            {"showname", &showname},
            {"chsname", &chsname},
            {"engname", &engname},
            {"sex", &sex},
            {"birthday", &birthday},
            {"blood", &blood},
            {"hometown", &hometown},
            {"site", &site},
            {"home", &home},
            {"telephone", &telephone},
            {"phone", &phone},
            {"profilestr", &profilestr},
            {"headpic", &headpic},
            {"p2pkey", &p2pkey},
            {"ret", &ret},
            {"iaction", iaction()},
            {"nickname", textOrNull(nickname())}};
}

QString UserInfoData::getContent() const {
    UserInfoData copy = *this;
    std::vector<std::pair<QString, QString>> rows;
    for (const Field& field : copy.fields()) {
        rows.emplace_back(field.key(), field.value().isNull() ? "null" : jsonText(field.value()));
    }
    return textTable("字段\t\t\t| 值", rows);
}

void UserLoginBack::filled(const QJsonValue& reply) {
    if (isRefusal(reply)) sid = 0;
    recognised =
        reply.isObject() && mayBeNumber(reply["sid"]) && mayBeNumber(reply["uid"]) && isListOfNumbers(reply["group"]);
    if (!reply["ret"].isString()) ret = QString();
}

void UserRegBack::filled(const QJsonValue& reply) {
    if (isRefusal(reply)) sid = 0;
}

}  // namespace melvix::net
