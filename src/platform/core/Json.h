#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include "platform/core/Result.h"

namespace melvix::platform {

/// Any JSON value, a bare number or text too. A byte-order mark is skipped.
Result<QJsonValue> parseJson(const QByteArray& utf8);
/// Compact UTF-8, with the keys of objects in sorted order.
QByteArray writeJson(const QJsonValue& value);

/// Servers send numbers as texts and the reverse; these take either. Null and missing give "" and 0; a text that is
/// no number, an array and an object give not-a-number.
QString jsonText(const QJsonValue& value);
double jsonNumber(const QJsonValue& value);

}  // namespace melvix::platform
