/*
 * Encodes a value into `_bytes` by recursion through `put`, then hands the whole to the output.
 * `_strings` outlives each `write`, so a later value may refer to a text of an earlier one. Only
 * texts are written as references; lists, maps and the rest are written out in full each time.
 */
#include "platform/rtmp/amf/Amf3Writer.h"

namespace melvix::platform {
namespace {

constexpr int INTEGER_LIMIT = 1 << 28;
constexpr uint32_t U29_MASK = (1u << 29) - 1;
// In binary 1011: the object is inline, its traits are inline, it does not write itself, and it is
// dynamic. The bits above count the fixed members, here none.
constexpr uint32_t DYNAMIC_OBJECT_WITH_OWN_TRAITS = 0x0B;

}  // namespace

void Amf3Writer::write(const QVariant& value) {
    put(value);
    _output.writeBytes(_bytes);
    _bytes.resize(0);
}

void Amf3Writer::put(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool: return put(value.toBool() ? Amf3Marker::True : Amf3Marker::False);
        case QMetaType::Int: return putWholeNumber(*static_cast<const int*>(value.constData()));
        case QMetaType::Float:
        // Reals stay reals even when whole, so 3.0 is not read back as an `int`.
        case QMetaType::Double: put(Amf3Marker::Double); return putBits(value.toDouble());
        case QMetaType::QString: put(Amf3Marker::String); return putString(value.toString());
        case QMetaType::QStringList:
        case QMetaType::QVariantList: return putList(value.toList());
        case QMetaType::QVariantHash:
        case QMetaType::QVariantMap: return putMap(value.toMap());
        case QMetaType::QDateTime:
            put(Amf3Marker::Date);
            putInlineLength(0);
            return putBits(double(value.toDateTime().toMSecsSinceEpoch()));
        case QMetaType::QByteArray:
            put(Amf3Marker::ByteArray);
            putInlineLength(value.toByteArray().size());
            _bytes.append(value.toByteArray());
            return;
        default: return value.canConvert<double>() ? putWholeNumber(value.toDouble()) : put(Amf3Marker::Null);
    }
}

// The value must fit in 29 bits. 300 gives 300 >> 7 = 2 and 300 & 0x7F = 44, so 82 2C. From 2^21
// on there are four bytes, and the last carries eight bits, which is why `leading` then drops 8
// and not 7.
void Amf3Writer::putU29(uint32_t value) {
    const bool fourBytes = value >= 1u << 21;
    const uint32_t leading = value >> (fourBytes ? 8 : 7);
    if (fourBytes) _bytes.append(char(leading >> 14 | 0x80));
    if (value >= 1u << 14) _bytes.append(char(leading >> 7 | 0x80));
    if (value >= 1u << 7) _bytes.append(char(leading | 0x80));
    _bytes.append(char(fourBytes ? value : value & 0x7F));
}

void Amf3Writer::putBits(double value) {
    const auto bits = qToBigEndian(std::bit_cast<quint64>(value));
    _bytes.append(reinterpret_cast<const char*>(&bits), sizeof bits);
}

void Amf3Writer::putWholeNumber(double value) {
    if (value >= -INTEGER_LIMIT && value < INTEGER_LIMIT) {
        put(Amf3Marker::Integer);
        // The mask cuts a negative number to 29 bits: -1 becomes 0x1FFFFFFF, from which
        // `Amf3Reader` restores the sign.
        putU29(uint32_t(int32_t(value)) & U29_MASK);
    } else {
        put(Amf3Marker::Double);
        putBits(value);
    }
}

void Amf3Writer::putString(const QString& text) {
    if (text.isEmpty()) return putInlineLength(0);
    // The clear lowest bit marks a reference: the third text, with index 2, is written as 04.
    if (const auto known = _strings.constFind(text); known != _strings.cend()) return putU29(*known << 1);

    // Numbers run in the order of first use, member names included and empty texts left out, just
    // as `Amf3Reader` counts them.
    _strings.insert(text, uint32_t(_strings.size()));
    const QByteArray utf8 = text.toUtf8();
    putInlineLength(utf8.size());
    _bytes.append(utf8);
}

void Amf3Writer::putList(const QVariantList& items) {
    put(Amf3Marker::Array);
    putInlineLength(items.size());
    putString({});  // no named members
    for (const QVariant& item : items) put(item);
}

void Amf3Writer::putMap(const QVariantMap& members) {
    put(Amf3Marker::Object);
    putU29(DYNAMIC_OBJECT_WITH_OWN_TRAITS);
    putString({});  // of no class
    for (const auto& [name, value] : members.asKeyValueRange()) {
        if (name.isEmpty()) continue;  // it would end the object
        putString(name);
        put(value);
    }
    putString({});
}

}  // namespace melvix::platform
