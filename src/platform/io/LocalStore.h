#pragma once

#include <QJsonObject>

#include "platform/core/Result.h"

namespace melvix::platform {

/// A small named key-value store in the private folder. It is plain text: secrets belong in `ProtectedStore`.
/// Each call goes to the file, so all objects of one name agree. A damaged store reads as empty.
class LocalStore {
public:
    explicit LocalStore(QString name) : _name(std::move(name)) {}

    /// Undefined when there is none.
    QJsonValue value(const QString& key) const { return all().value(key); }
    QJsonObject all() const;

    Result<> setValue(const QString& key, const QJsonValue& value) { return setValues({{key, value}}); }
    /// Stores all of them or none; other keys stay.
    Result<> setValues(const QJsonObject& values);

    QString path() const;

private:
    QString _name;
};

}  // namespace melvix::platform
