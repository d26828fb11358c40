#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <vector>

namespace melvix::devserver {

/// Null when the file is missing or damaged.
QJsonValue readJsonFile(const QString& path);

/// A reply that says all went well, with `content` besides; and one that says why not.
QJsonObject success(QJsonObject content = {});
QJsonObject refusal(const QString& reason);

/// The rows under one key of a JSON file, read on first use and then kept and changed in memory.
class Table {
public:
    Table(QString file, QString key) : _file(std::move(file)), _key(std::move(key)) {}

    std::vector<QJsonObject>& rows();
    /// The first row with that value; null when there is none.
    QJsonObject* find(const QString& column, const QJsonValue& value);
    /// The rows that meet every condition of a search. `columns` names the column of each condition key that is not
    /// its own lower-case form.
    QJsonArray search(const QJsonArray& conditions, const QMap<QString, QString>& columns = {});

private:
    QString _file;
    QString _key;
    std::optional<std::vector<QJsonObject>> _rows;
};

}  // namespace melvix::devserver
