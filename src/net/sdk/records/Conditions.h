#pragma once

#include "net/sdk/records/Field.h"

namespace melvix::net {

/// The lists and objects of a search are shared with its conditions: what is changed in them travels with the
/// request, and one that is put in a member's place does not.
using SharedList = Ref<QJsonArray>;
using SharedObject = Ref<QJsonObject>;

struct SearchCondition {
    QString key;
    std::variant<SharedList, SharedObject> value;
};

using Conditions = std::vector<SearchCondition>;

inline SharedList emptyList() {
    return std::make_shared<QJsonArray>();
}

inline SharedObject rangeCondition(const QString& from, const QString& to) {
    return std::make_shared<QJsonObject>(QJsonObject{{"from", from}, {"to", to}});
}

inline SharedObject textCondition(const QString& text, const QString& condition) {
    return std::make_shared<QJsonObject>(QJsonObject{{"text", text}, {"condition", condition}});
}

/// All that travels of a search record.
inline Fields searchFields(const char* action, const Conditions& conditions) {
    QJsonArray list;
    for (const auto& [key, value] : conditions) {
        const auto current = [](const auto& shared) { return shared ? QJsonValue(*shared) : QJsonValue(); };
        list.append(QJsonObject{{key, std::visit(current, value)}});
    }
    return {{"action", action}, {"Condition", list}};
}

}  // namespace melvix::net
