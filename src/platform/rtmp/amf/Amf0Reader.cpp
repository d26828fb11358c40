/*
 * Turns AMF0 bytes into `QVariant`s by recursion: `read` takes a marker and hands on to the method
 * for its kind, which calls `read` again for nested values. Objects and arrays enter `_references`
 * in the order in which they begin, and a later `Reference` counts by that order. Errors are kept
 * in the input, so the loops over members and items check it.
 */
#include "platform/rtmp/amf/Amf0Reader.h"

namespace melvix::platform {

QVariantList Amf0Reader::readAll() {
    QVariantList values;
    while (_input.bytesAvailable() > 0) values.append(read());
    return values;
}

QVariant Amf0Reader::read(int depth) {
    if (depth > limits::MAX_NESTING_DEPTH) _input.fail();
    _references.weigh(1);
    switch (Amf0Marker(_input.readUint8())) {
        case Amf0Marker::Number: return _input.readDouble();
        case Amf0Marker::Boolean: return _input.readBool();
        case Amf0Marker::String: return readText(_input.readUint16());
        case Amf0Marker::LongString:
        case Amf0Marker::Xml: return readText(_input.readUint32());
        case Amf0Marker::Null:
        case Amf0Marker::Undefined:
        case Amf0Marker::Unsupported: return {};
        case Amf0Marker::Reference: return _references.at(_input.readUint16());
        case Amf0Marker::Date: return readDate();
        case Amf0Marker::Object: return readMembers(depth + 1);
        // The count is skipped because the end marker, not the count, ends the members.
        case Amf0Marker::KeyedArray: _input.skip(sizeof(uint32_t)); return readMembers(depth + 1);
        case Amf0Marker::TypedObject: _input.skip(_input.readUint16()); return readMembers(depth + 1);
        case Amf0Marker::Array: return readItems(depth + 1);
        case Amf0Marker::Amf3: {
            // `_amf3` keeps a weight of its own; adding its growth here puts both formats under
            // one limit.
            const qint64 before = _amf3.weight();
            QVariant value = _amf3.read(depth);
            _references.weigh(_amf3.weight() - before);
            return value;
        }
        default: _input.fail(); return {};
    }
}

QString Amf0Reader::readText(qint64 byteCount) {
    _references.weighBytes(byteCount);
    return _input.readUTFBytes(byteCount);
}

QVariant Amf0Reader::readDate() {
    const double milliseconds = _input.readDouble();
    _input.skip(sizeof(int16_t));  // a time zone that no writer fills in
    return amfDate(milliseconds);
}

QVariant Amf0Reader::readMembers(int depth) {
    return _references.enter([&] {
        QVariantMap members;
        while (_input.ok()) {
            const QString name = readText(_input.readUint16());
            if (name.isEmpty()) {
                if (Amf0Marker(_input.readUint8()) == Amf0Marker::ObjectEnd) break;
                // An empty name ends the object only before `ObjectEnd`: 00 00 09 ends it, while
                // 00 00 05 is a member "" that is null. The marker goes back for `read`, unless
                // reading it failed.
                _input.setPosition(_input.position() - _input.ok());
            }
            members.insert(name, read(depth));
        }
        return members;
    });
}

QVariant Amf0Reader::readItems(int depth) {
    return _references.enter([&] {
        const uint32_t count = _input.readUint32();
        // Every item takes at least its marker byte, so a greater count cannot be true.
        if (!_input.has(count)) _input.fail();
        QVariantList items;
        while (items.size() < count && _input.ok()) items.append(read(depth));
        return items;
    });
}

}  // namespace melvix::platform
