/*
 * Reads dictionary rows as pairs of id and title, either as typed entries or as a table for
 * display.
 */
#include "net/sdk/records/DictionaryRecords.h"

#include "platform/core/Numbers.h"

namespace melvix::net {
namespace {

/// The first two pieces of each row.
std::vector<std::pair<QString, QString>> cellsOf(const QJsonArray& rows) {
    std::vector<std::pair<QString, QString>> cells;
    for (const QJsonValue row : rows) {
        const QStringList pieces = jsonText(row).split(' ');
        // value() gives a null string for a missing piece, so a row of "7" becomes an id with no
        // title.
        cells.emplace_back(pieces.value(0), pieces.value(1));
    }
    return cells;
}

}  // namespace

const std::vector<TypeData>* CommDicListBack::dicList() const {
    if (!list) return nullptr;
    // Once built, the rows do not follow later changes of `list`, while content() reads the list
    // afresh.
    if (!_rows) {
        _rows.emplace();
        for (const auto& [id, title] : cellsOf(*list)) _rows->push_back({toInt32(id), title});
    }
    return &*_rows;
}

QString CommDicListBack::content() const {
    return list ? textTable("ID\t\t\t| 描述", cellsOf(*list)) : "暂无字典数据获取";
}

}  // namespace melvix::net
