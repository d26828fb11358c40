#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <variant>
#include <vector>

#include "platform/core/Xml.h"

namespace melvix::net {

/// A list that may be null.
using JsonList = std::optional<QJsonArray>;

/// One member of a record, under its JSON key. It points into the record, and must not outlive it.
/// A null `QString` is JSON's null.
class Field {
public:
    template <class T>
    Field(const char* key, T* member) : _key(key), _member(member) {}
    /// A member that is sent and never filled.
    Field(const char* key, QJsonValue constant) : _key(key), _member(std::move(constant)) {}
    Field(const char* key, const char* constant) : Field(key, QJsonValue(constant)) {}

    QLatin1StringView key() const { return QLatin1StringView(_key); }
    bool writable() const { return !std::holds_alternative<QJsonValue>(_member); }

    QJsonValue value() const;
    /// Converts to the member's type. What is no list, or no XML, makes such a member null.
    void store(const QJsonValue& value) const;

private:
    const char* _key;
    std::variant<QJsonValue, int32_t*, uint32_t*, QString*, JsonList*, QJsonValue*, Xml*> _member;
};

using Fields = std::vector<Field>;

inline Fields joined(Fields first, const Fields& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

QJsonValue textOrNull(const QString& text);
QJsonObject jsonOf(const Fields& fields);

/// Stores each key of `reply` in its field, and logs those that have none.
void fillFields(const Fields& fields, const QJsonValue& reply, const char* className);
/// Stores the keys of `nested` that belong to `fields`, and passes over the others.
void copyFields(const Fields& fields, const QJsonValue& nested);

/// Lays out rows of two cells for display.
QString textTable(const QString& header, const std::vector<std::pair<QString, QString>>& rows);

}  // namespace melvix::net
