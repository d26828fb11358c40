/*
 * Answers class requests from one table: lists, a class's columns or pupils, and changes of its
 * state. Requests for lists come first as they name no single class; the rest look one up and are
 * refused if it is missing. change writes straight into the found row.
 */
#include "devserver/vorn/ClassCatalogue.h"

namespace melvix::devserver {
namespace {

enum Status { PLANNED, RUNNING, ENDED };

/// The columns that the request names.
QJsonObject describe(const QJsonObject& row, const QJsonObject& request) {
    QJsonObject info;
    // A column that the row lacks is undefined, and inserting that leaves no key in the reply.
    for (const QString& key : request.keys()) info.insert(key, row[key]);
    return success({{"info", info}});
}

QJsonObject change(QJsonObject& row, const QString& action, const QJsonValue& user) {
    // An ended class can be started again, but join and a second end are refused.
    if (action != "logoff" && action != "start" && row.value("status") == ENDED) return refusal("这堂课已经结束");
    if (action == "start" || action == "end") {
        row["status"] = action == "start" ? RUNNING : ENDED;
    } else if (action == "join") {
        QJsonArray pupils = row.value("pupils").toArray();
        // Joining twice leaves one entry.
        if (!pupils.contains(user)) pupils.append(user);
        row["pupils"] = pupils;
    } else if (action != "logoff") {
        return refusal("不支持的操作");
    }
    return success({{"info", QJsonObject{{"id", row.value("id")}, {"status", row.value("status")}}}});
}

}  // namespace

QJsonObject ClassCatalogue::answer(const QJsonObject& request) {
    const QString action = request["action"].toString();
    if (action == "getlist") return success({{"list", _classes.search(request["Condition"].toArray())}});
    if (action == "getstulist") return success({{"list", classesOf(request["uid"])}});

    // get names the class by `id`, the other actions by `ktid`.
    QJsonObject* row = _classes.find("id", request[action == "get" ? "id" : "ktid"]);
    if (!row) return refusal("没有找到这个课堂");
    if (action == "get") return describe(*row, request);
    if (action == "getBuyList") return success({{"list", row->value("pupils").toArray()}});
    return change(*row, action, request["uid"]);
}

QJsonArray ClassCatalogue::classesOf(const QJsonValue& pupil) {
    QJsonArray enrolled;
    for (const QJsonObject& row : _classes.rows()) {
        if (row["pupils"].toArray().contains(pupil)) enrolled.append(row);
    }
    return enrolled;
}

}  // namespace melvix::devserver
