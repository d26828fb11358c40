#include "net/sdk/records/UserRecords.h"

namespace melvix::net {
namespace {

bool isRefusal(const QJsonValue& reply) {
    return jsonNumber(reply["sid"]) < 0;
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
}

void UserRegBack::filled(const QJsonValue& reply) {
    if (isRefusal(reply)) sid = 0;
}

}  // namespace melvix::net
