/*
 * Loads rows from a JSON file on first use, finds or filters them, and builds the replies that
 * tell success from refusal by `ret`. rows and find give access to the rows themselves, so callers
 * change them in place. find compares JSON values, so 5 is not "5", while search compares as text
 * or number.
 */
#include "devserver/vorn/Table.h"

#include "platform/core/Json.h"
#include "platform/core/Numbers.h"
#include "platform/io/Files.h"

namespace melvix::devserver {
namespace {

/// An empty list, bound or text asks for nothing.
bool meets(const QJsonValue& cell, const QJsonValue& condition) {
    if (condition.isArray()) {
        const QJsonArray wanted = condition.toArray();
        const auto same = [&](const QJsonValue& item) { return jsonText(item) == jsonText(cell); };
        return wanted.isEmpty() || std::any_of(wanted.begin(), wanted.end(), same);
    }
    const QJsonObject parts = condition.toObject();
    // Every part has to hold: {"from": 10, "to": ""} takes 10 and 12 but not 9.
    return std::ranges::all_of(parts.keys(), [&](const QString& part) {
        const QString wanted = jsonText(parts[part]);
        if (wanted.isEmpty() || part == "condition") return true;
        if (part == "from") return jsonNumber(cell) >= toNumber(wanted);
        if (part == "to") return jsonNumber(cell) <= toNumber(wanted);
        if (part != "text") return jsonText(cell[part]) == wanted;
        return parts["condition"] == "EQUAL" ? jsonText(cell) == wanted : jsonText(cell).contains(wanted);
    });
}

}  // namespace

QJsonValue readJsonFile(const QString& path) {
    // An unreadable or malformed file gives a null value, in which lookups find nothing.
    return parseJson(readFile(path).valueOr({})).valueOr({});
}

QJsonObject success(QJsonObject content) {
    content["ret"] = 0;
    content["msg"] = "";
    return content;
}

QJsonObject refusal(const QString& reason) {
    return {{"ret", 1}, {"msg", reason}};
}

std::vector<QJsonObject>& Table::rows() {
    if (!_rows) {
        _rows.emplace();
        // Read once: later calls give this same list, with the changes made to it.
        for (const QJsonValue row : readJsonFile(_file)[_key].toArray()) _rows->push_back(row.toObject());
    }
    return *_rows;
}

QJsonObject* Table::find(const QString& column, const QJsonValue& value) {
    const auto found = std::ranges::find_if(rows(), [&](const QJsonObject& row) { return row[column] == value; });
    // The pointer holds until a row is added, which may move the rows.
    return found == rows().end() ? nullptr : &*found;
}

QJsonArray Table::search(const QJsonArray& conditions, const QMap<QString, QString>& columns) {
    QJsonArray found;
    for (const QJsonObject& row : rows()) {
        const auto holds = [&](const QJsonValue& condition) {
            // One key is looked at per condition. A row has to meet all conditions, so without any
            // every row is found.
            const QString key = condition.toObject().keys().value(0);
            return meets(row[columns.value(key, key.toLower())], condition[key]);
        };
        if (std::all_of(conditions.begin(), conditions.end(), holds)) found.append(row);
    }
    return found;
}

}  // namespace melvix::devserver
