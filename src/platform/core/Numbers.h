#pragma once

#include <QString>

#include "platform/core/Basics.h"

/// The lenient conversions by which layouts, replies and launch parameters are read. None of them fails.
namespace melvix::platform {

/// Decimal or "0x" hexadecimal, with white space around it. Empty text is 0; anything else is not-a-number.
double toNumber(QStringView text);

/// Cuts towards zero and wraps into 32 bits; not-a-number and the infinities are 0. Use these in place of a cast for
/// any real that came from outside.
int32_t toInt32(double value);
uint32_t toUint32(double value);

inline int32_t toInt32(QStringView text) {
    return toInt32(toNumber(text));
}

inline uint32_t toUint32(QStringView text) {
    return toUint32(toNumber(text));
}

/// The shortest text that reads back as `value`: "3", "0.1", "NaN".
QString numberText(double value);

}  // namespace melvix::platform
