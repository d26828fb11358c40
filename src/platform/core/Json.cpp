/*
 * Converts between UTF-8 JSON and a single `QJsonValue`, and reads such a value leniently as text
 * or number. Malformed input comes back from the parser as a `Failure`, while the lenient readers
 * have no failure path.
 */
#include "platform/core/Json.h"

#include <QJsonDocument>

#include <cmath>

#include "platform/core/Numbers.h"

namespace melvix::platform {

// Qt reads and writes only arrays and objects, so a value travels inside an array of one.

Result<QJsonValue> parseJson(const QByteArray& utf8) {
    const QByteArray mark = "\xEF\xBB\xBF";
    QJsonParseError error;
    const QByteArray wrapped = '[' + (utf8.startsWith(mark) ? utf8.sliced(mark.size()) : utf8) + ']';
    const QJsonArray values = QJsonDocument::fromJson(wrapped, &error).array();
    if (error.error != QJsonParseError::NoError) return Failure{"JSON: " + error.errorString()};
    // The added brackets turn empty input into `[]` and `1,2` into `[1,2]`. Both parse without
    // error, so only this count refuses them.
    if (values.size() != 1) return Failure{"JSON: not exactly one value"};
    return values.first();
}

QByteArray writeJson(const QJsonValue& value) {
    QJsonArray wrapped;
    wrapped.append(value);
    return QJsonDocument(wrapped).toJson(QJsonDocument::Compact).sliced(1).chopped(1);
}

QString jsonText(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) return {};
    if (value.isString()) return value.toString();
    // A boolean gives "true" or "false"; an array or object gives its compact JSON.
    return value.isDouble() ? numberText(value.toDouble()) : QString::fromUtf8(writeJson(value));
}

double jsonNumber(const QJsonValue& value) {
    if (value.isArray() || value.isObject()) return NAN;
    if (value.isString()) return toNumber(value.toString());
    return value.isBool() ? value.toBool() : value.toDouble();
}

}  // namespace melvix::platform
