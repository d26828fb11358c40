#pragma once

#include <QDateTime>
#include <QVariant>

#include <cmath>

#include "platform/core/Basics.h"

namespace melvix::platform {

// clang-format off
enum class Amf0Marker : uint8_t {
    Number, Boolean, String, Object, Reserved, Null, Undefined, Reference, KeyedArray, ObjectEnd, Array, Date,
    LongString, Unsupported, RecordSet, Xml, TypedObject, Amf3,
};

enum class Amf3Marker : uint8_t {
    Undefined, Null, False, True, Integer, Double, String, XmlDocument, Date, Array, Object, Xml, ByteArray,
    IntVector, UintVector, DoubleVector, ObjectVector, Dictionary,
};
// clang-format on

/// The most items for which a reader makes room before it has seen them.
inline constexpr qint64 AMF_RESERVED_ITEMS = 4096;

/// Null for a time beyond the calendar.
inline QVariant amfDate(double milliseconds) {
    constexpr double farthest = 8.64e15;
    if (!(std::abs(milliseconds) <= farthest)) return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(milliseconds), Qt::UTC);
}

}  // namespace melvix::platform
