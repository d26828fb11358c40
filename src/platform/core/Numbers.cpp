/*
 * Reads text as a double, wraps doubles into 32 bits and writes them as text, with a defined
 * result for special values.
 */
#include "platform/core/Numbers.h"

#include <QLocale>

#include <cmath>

namespace melvix::platform {

double toNumber(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty()) return 0;

    const bool negative = text.startsWith('-');
    const QStringView digits = negative || text.startsWith('+') ? text.sliced(1) : text;
    if (digits == u"Infinity") return negative ? -INFINITY : INFINITY;
    if (digits.isEmpty() || !(digits.front().isDigit() || digits.front() == '.')) return NAN;

    bool ok = false;
    const bool hexadecimal = digits.startsWith(u"0x", Qt::CaseInsensitive);
    // The sign is already split off, so "-0x10" gives -16. Hexadecimal beyond 64 bits gives
    // not-a-number.
    const double size = hexadecimal ? double(digits.toULongLong(&ok, 16)) : digits.toDouble(&ok);
    if (!ok) return NAN;
    return negative ? -size : size;
}

uint32_t toUint32(double value) {
    constexpr double wrap = 4294967296.0;
    // The step through 64 bits makes negatives wrap: -1 becomes 4294967295. Not-a-number fails
    // this comparison and ends as 0 below.
    if (std::abs(value) < wrap) return uint32_t(int64_t(value));
    return std::isfinite(value) ? uint32_t(int64_t(std::fmod(value, wrap))) : 0;
}

int32_t toInt32(double value) {
    return int32_t(toUint32(value));
}

QString numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero lands here too and loses its sign.
    if (value == 0) return "0";

    const bool plain = std::abs(value) >= 1e-6 && std::abs(value) < 1e21;
    return QString::number(value, plain ? 'f' : 'g', QLocale::FloatingPointShortest);
}

}  // namespace melvix::platform
