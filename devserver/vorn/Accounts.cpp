/*
 * Signs users in and out, adds accounts and reads or changes their profiles, all on the rows of
 * one table in memory. logon compares the client's digest with the stored one, or with one worked
 * out from a plain password. Sessions are just rising numbers: none is stored, so signing out
 * checks no more than that the user exists.
 */
#include "devserver/vorn/Accounts.h"

#include <QUuid>

#include "platform/core/Clock.h"
#include "platform/core/Md5.h"

namespace melvix::devserver {
namespace {

constexpr int GROUP_STUDENT = 1;

/// Of an account that registered, only the digest is known.
QString digestOf(const QJsonObject& account) {
    if (account.contains("digest")) return account["digest"].toString();
    // Has to match what the client sends as `p`; each round takes the text of the digest before
    // it.
    return Md5::ofText(Md5::ofText(Md5::ofText(account["password"].toString())));
}

QJsonObject noSession(const QString& reason) {
    // Sessions count from 1, so 0 can mean that there is none.
    return {{"sid", 0}, {"ret", reason}};
}

}  // namespace

QJsonObject Accounts::logon(const QJsonObject& request) {
    if (request.contains("logoutuid")) {
        return _accounts.find("uid", request["logoutuid"]) ? success() : refusal("没有这个用户");
    }
    const QJsonObject* account = _accounts.find("account", request["u"].toString());
    if (!account || request["p"] != digestOf(*account)) return noSession("账号或密码不正确");
    return {{"sid", ++_lastSession},
            {"uid", account->value("uid")},
            {"group", account->value("group")},
            {"sn", account->value("profile")["showname"]},
            {"uname", request["u"]},
            {"time", Clock::dateTime().toString("yyyy-MM-dd hh:mm:ss")},
            {"sign", QUuid::createUuid().toString(QUuid::Id128)},
            {"ret", "登录成功"}};
}

QJsonObject Accounts::enrol(const QJsonObject& request) {
    const QString name = request["u"].toString();
    if (name.isEmpty()) return noSession("账号不能为空");
    if (_accounts.find("account", name)) return noSession("这个账号已经有人使用");

    int lastUid = 0;
    // The new uid is one above the highest in use, not the number of rows: uids 3 and 7 give 8, an
    // empty table gives 1.
    for (const QJsonObject& account : _accounts.rows()) lastUid = std::max(lastUid, account["uid"].toInt());
    _accounts.rows().push_back({{"account", name},
                                {"digest", request["p"].toString()},
                                {"uid", lastUid + 1},
                                {"group", QJsonArray{GROUP_STUDENT}},
                                {"profile", QJsonObject{{"showname", name}}}});
    return {{"sid", ++_lastSession}, {"ret", "注册成功"}};
}

QJsonObject Accounts::profile(const QJsonObject& request) {
    QJsonObject* account = _accounts.find("uid", request["uid"]);
    if (!account) return {{"ret", "没有这个用户"}};

    QJsonObject stored = account->value("profile").toObject(), reply;
    for (const QString& key : request.keys()) {
        if (key == "iaction" || key == "nickname" || key == "ret") continue;
        if (request["iaction"] == "set") stored[key] = request[key];
        // After a set this echoes the new value; a key that the profile lacks is left out of the
        // reply.
        if (stored.contains(key)) reply[key] = stored.value(key);
    }
    account->insert("profile", stored);
    reply["uid"] = request["uid"];
    return reply;
}

}  // namespace melvix::devserver
