/*
 * Turns a JSON collection into a plain list of rows, whether it came as an array or as an object
 * with numbered keys. The public functions differ in their input and in whether null rows are
 * kept.
 */
#include "shell/records/JsonRows.h"

namespace melvix::shell {
namespace {

// `toArray` and `toObject` are empty for other kinds of value, so at most one loop finds anything,
// and a plain number or text gives no rows. The limit counts kept rows: skipped nulls do not use
// it up.
template <class Keep>
QList<QJsonValue> members(const QJsonValue& collection, qsizetype most, Keep keep) {
    QList<QJsonValue> rows;
    most = std::max<qsizetype>(0, most);
    for (const QJsonValue item : collection.toArray()) {
        if (rows.size() >= most) return rows;
        if (keep(item)) rows.append(item);
    }

    const QJsonObject object = collection.toObject();
    QStringList keys = object.keys();
    // As text, "10" would come before "2". Keys that are not numbers convert to 0 and come first,
    // in their former order thanks to the stable sort.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.toUInt() < b.toUInt(); });
    for (const QString& key : keys) {
        if (rows.size() >= most) return rows;
        if (const QJsonValue value = object[key]; keep(value)) rows.append(value);
    }
    return rows;
}

}  // namespace

QList<QJsonValue> jsonRows(const QByteArray& reply, qsizetype most) {
    return jsonRowsOf(parseJson(reply).valueOr({}), most);
}

QList<QJsonValue> jsonRowsOf(const QJsonValue& collection, qsizetype most) {
    return members(collection, most, [](const QJsonValue& row) { return !row.isNull(); });
}

QList<QJsonValue> jsonMembersOf(const QJsonValue& collection, qsizetype most) {
    return members(collection, most, [](const QJsonValue&) { return true; });
}

}  // namespace melvix::shell
