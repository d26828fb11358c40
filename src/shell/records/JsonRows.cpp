#include "shell/records/JsonRows.h"

namespace melvix::shell {

QList<QJsonValue> jsonRows(const QByteArray& reply) {
    return jsonRowsOf(parseJson(reply).valueOr({}));
}

QList<QJsonValue> jsonRowsOf(const QJsonValue& collection) {
    QList<QJsonValue> rows = jsonMembersOf(collection);
    rows.removeIf([](const QJsonValue& row) { return row.isNull(); });
    return rows;
}

QList<QJsonValue> jsonMembersOf(const QJsonValue& collection) {
    QList<QJsonValue> rows;
    for (const QJsonValue item : collection.toArray()) rows.append(item);

    QStringList keys = collection.toObject().keys();
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.toUInt() < b.toUInt(); });
    for (const QString& key : keys) rows.append(collection[key]);
    return rows;
}

}  // namespace melvix::shell
