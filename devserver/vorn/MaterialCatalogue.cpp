/*
 * Searches the materials, returns one material's details or playing data, and changes its columns.
 * A search needs no `rumid`; the other actions first find their row by it.
 */
#include "devserver/vorn/MaterialCatalogue.h"

namespace melvix::devserver {
namespace {

// Search keys whose column is not just the key in lower case; others fall back to that in
// Table::search.
const QMap<QString, QString> SEARCH_COLUMNS{
    {"MaterialStyle", "matstyid"},       {"UserID", "usrid"},         {"SchoolGrade", "gradeid"},
    {"TeacherVer", "teachverid"},        {"DateRange", "createtime"}, {"PriceRange", "cost"},
    {"DisciplineStyle", "disciplineid"}, {"Remarks", "remark"},
};

}  // namespace

QJsonObject MaterialCatalogue::answer(const QJsonObject& request) {
    const QString action = request["action"].toString();
    if (action == "getlist") {
        return success({{"list", _materials.search(request["Condition"].toArray(), SEARCH_COLUMNS)}});
    }

    QJsonObject* row = _materials.find("rumid", request["rumid"]);
    if (!row) return refusal("没有找到这份素材");
    if (action == "getinfo") return success({{"info", *row}, {"playcount", row->value("playcount")}});
    if (action == "getplayinfo") {
        return row->contains("playinfo") ? success({{"playinfo", row->value("playinfo")}})
                                         : refusal("这份素材不能播放");
    }
    if (action != "setinfo") return refusal("不支持的操作");
    for (const QString& key : request.keys()) {
        // Stored in lower case, as search looks columns up by default, so `Remark` changes
        // `remark`.
        if (key != "action") row->insert(key.toLower(), request[key]);
    }
    return success();
}

}  // namespace melvix::devserver
