/*
 * Writes a `QVariant` by its type: a marker, then the content, with lists and maps calling `write`
 * for what they hold. Nothing is remembered between values and no references are written, so a
 * repeated value is written out each time.
 */
#include "platform/rtmp/amf/Amf0Writer.h"

namespace melvix::platform {

void Amf0Writer::write(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool: put(Amf0Marker::Boolean).writeBool(value.toBool()); break;
        case QMetaType::QString: putText(value.toString().toUtf8()); break;
        case QMetaType::QStringList:
        case QMetaType::QVariantList: putList(value.toList()); break;
        case QMetaType::QVariantHash:
        case QMetaType::QVariantMap: putMap(value.toMap()); break;
        case QMetaType::QByteArray: Amf3Writer(put(Amf0Marker::Amf3)).write(value); break;
        case QMetaType::QDateTime:
            put(Amf0Marker::Date).writeDouble(double(value.toDateTime().toMSecsSinceEpoch())).writeInt16(0);
            break;
        default:
            // Other number types become doubles, so whole numbers beyond 2^53 may be rounded. An
            // invalid `QVariant` becomes null.
            if (value.canConvert<double>()) {
                put(Amf0Marker::Number).writeDouble(value.toDouble());
            } else {
                put(Amf0Marker::Null);
            }
    }
}

void Amf0Writer::putText(const QByteArray& utf8) {
    // The limit counts UTF-8 bytes, not characters.
    if (utf8.size() <= ByteBuffer::MAX_UTF_BYTES) {
        put(Amf0Marker::String).writeInt16(utf8.size());
    } else {
        put(Amf0Marker::LongString).writeInt32(utf8.size());
    }
    _output.writeBytes(utf8);
}

void Amf0Writer::putList(const QVariantList& items) {
    put(Amf0Marker::Array).writeInt32(items.size());
    for (const QVariant& item : items) write(item);
}

void Amf0Writer::putMap(const QVariantMap& members) {
    put(Amf0Marker::Object);
    for (const auto& [name, value] : members.asKeyValueRange()) {
        _output.writeUTF(name);
        write(value);
    }
    // An empty name and `ObjectEnd` close the object. A member with an empty name is still told
    // apart, since no value begins with that marker.
    _output.writeUTF({});
    put(Amf0Marker::ObjectEnd);
}

}  // namespace melvix::platform
