#pragma once

#include "platform/core/Json.h"

namespace melvix::shell {

/// The rows of a reply of the class cloud: the items of an array or the values of an object, without null ones.
/// Numbered keys come in the order of their numbers. What is not JSON has no rows.
QList<QJsonValue> jsonRows(const QByteArray& reply);
QList<QJsonValue> jsonRowsOf(const QJsonValue& collection);
/// With the null ones.
QList<QJsonValue> jsonMembersOf(const QJsonValue& collection);

}  // namespace melvix::shell
