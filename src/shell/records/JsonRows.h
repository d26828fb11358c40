#pragma once

#include "platform/core/Json.h"

namespace melvix::shell {

/// The most rows taken from a reply whose request names no count; the rest are dropped.
constexpr qsizetype MOST_ROWS = 1000;

/// The rows of a reply of the class cloud: the items of an array or the values of an object, without null ones, and
/// at most `most` of them. Numbered keys come in the order of their numbers. What is not JSON has no rows.
QList<QJsonValue> jsonRows(const QByteArray& reply, qsizetype most = MOST_ROWS);
QList<QJsonValue> jsonRowsOf(const QJsonValue& collection, qsizetype most = MOST_ROWS);
/// With the null ones.
QList<QJsonValue> jsonMembersOf(const QJsonValue& collection, qsizetype most = MOST_ROWS);

}  // namespace melvix::shell
