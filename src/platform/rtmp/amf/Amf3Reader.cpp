/*
 * Turns AMF3 bytes into `QVariant`s. Simple values are read in `read` itself; the others pass
 * through `readReferable`, which looks up an earlier value or enters a new one. Tables of texts,
 * traits and values grow on the way, and each must count as the writer did, or later references
 * hit the wrong entry. Failure is kept in the input, and the loops stop on it.
 */
#include "platform/rtmp/amf/Amf3Reader.h"

namespace melvix::platform {

QVariant Amf3Reader::read(int depth) {
    if (depth > limits::MAX_NESTING_DEPTH) _input.fail();
    _references.weigh(1);
    switch (const auto marker = Amf3Marker(_input.readUint8())) {
        case Amf3Marker::Undefined:
        case Amf3Marker::Null: return {};
        case Amf3Marker::False: return false;
        case Amf3Marker::True: return true;
        // Spreads the sign from bit 28: 0x1FFFFFFF << 3 is 0xFFFFFFF8, which shifted back gives
        // -1.
        case Amf3Marker::Integer: return int32_t(readU29() << 3) >> 3;
        case Amf3Marker::Double: return _input.readDouble();
        case Amf3Marker::String: return readString();
        default: return readReferable(marker, depth + 1);
    }
}

// Takes seven bits from each of the first three bytes, whose top bit says that another follows,
// and all eight of a fourth: 29 in all. 81 00 gives 1 << 7 | 0 = 128.
uint32_t Amf3Reader::readU29() {
    uint32_t value = 0;
    for (int index = 0; index < 3; ++index) {
        const uint8_t byte = _input.readUint8();
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) return value;
    }
    return value << 8 | _input.readUint8();
}

QString Amf3Reader::readString() {
    const uint32_t header = readU29();
    // `readNamedMembers` stops at an empty name, so failed input must give one and not pass for a
    // reference to an earlier text.
    if (!_input.ok()) return {};
    QString text;
    if (header & 1) {
        text = _input.readUTFBytes(header >> 1);
        // Empty texts take no place in the table; counting them would shift later references.
        if (header >> 1) _strings << text;
    } else if (header >> 1 < _strings.size()) {
        text = _strings.at(header >> 1);
    } else {
        _input.fail();
    }
    _references.weighBytes(text.size());
    return text;
}

QVariant Amf3Reader::readReferable(Amf3Marker marker, int depth) {
    if (marker > Amf3Marker::Dictionary) _input.fail();
    const uint32_t header = readU29();
    if (!_input.ok()) return {};
    // An even header points to an earlier value. An odd one begins a new value, and its upper bits
    // go to `readInline`.
    if (!(header & 1)) return _references.at(header >> 1);
    return _references.enter([&] { return readInline(marker, header >> 1, depth); });
}

QVariant Amf3Reader::readInline(Amf3Marker marker, uint32_t header, int depth) {
    switch (marker) {
        case Amf3Marker::Date: return amfDate(_input.readDouble());
        case Amf3Marker::Array: return readArray(header, depth);
        case Amf3Marker::Object: return readObject(header, depth);
        case Amf3Marker::Dictionary: return readDictionary(header, depth);
        case Amf3Marker::ByteArray: _references.weighBytes(header); return _input.readBytes(header);
        case Amf3Marker::Xml:
        case Amf3Marker::XmlDocument: _references.weighBytes(header); return _input.readUTFBytes(header);
        default: return readVector(marker, header, depth);
    }
}

QVariant Amf3Reader::readArray(uint32_t count, int depth) {
    QVariantMap named;
    readNamedMembers(named, depth);

    QVariantList items;
    if (!_input.has(count)) _input.fail();
    // The count is only a claim so far, and a `QVariant` takes far more room than the one byte
    // that an item may need.
    if (_input.ok()) items.reserve(std::min<qint64>(count, AMF_RESERVED_ITEMS));
    while (items.size() < count && _input.ok()) items.append(read(depth));
    if (named.isEmpty()) return items;

    // Items join the named members as "0", "1" and so on, replacing any of the same name.
    for (qsizetype index = 0; index < items.size(); ++index) named.insert(QString::number(index), items.at(index));
    return named;
}

QVariant Amf3Reader::readObject(uint32_t header, int depth) {
    // This is a copy, because objects nested in the members may add to `_traits` and so move its
    // entries.
    const Traits traits = readTraits(header);
    QVariantMap members;
    for (const QString& name : traits.members) {
        if (!_input.ok()) break;
        // The names are charged again for each object, even where its traits are only referred to.
        _references.weighBytes(name.size());
        members.insert(name, read(depth));
    }
    if (traits.dynamic) readNamedMembers(members, depth);
    return members;
}

// An even header is an index into `_traits`. An odd one describes new traits: 5, in binary 101,
// means dynamic with 5 >> 3 = 0 fixed members. They are entered before any member's value is read,
// so nested objects can refer to them.
Amf3Reader::Traits Amf3Reader::readTraits(uint32_t header) {
    const bool isInline = header & 1;
    if (!isInline && header >> 1 < _traits.size()) return _traits[header >> 1];

    // Only its own class could read an object that writes itself.
    const bool writesItself = header & 2;
    if (!isInline || writesItself) _input.fail();

    Traits traits{.dynamic = (header & 4) != 0};
    readString();  // the class's name
    _references.weigh(header >> 3);
    while (traits.members.size() < header >> 3 && _input.ok()) traits.members << readString();
    return _traits.emplace_back(std::move(traits));
}

void Amf3Reader::readNamedMembers(QVariantMap& members, int depth) {
    for (QString name = readString(); !name.isEmpty(); name = readString()) members.insert(name, read(depth));
}

QVariant Amf3Reader::readVector(Amf3Marker marker, uint32_t count, int depth) {
    _input.skip(1);                                        // whether the length is fixed
    if (marker == Amf3Marker::ObjectVector) readString();  // the items' class
    // Plain numbers do not pass through `read`, so the items are charged here, before the loop.
    _references.weigh(count);

    QVariantList items;
    while (items.size() < count && _input.ok()) {
        switch (marker) {
            case Amf3Marker::IntVector: items.append(_input.readInt32()); break;
            // An `int` could not hold values above 2147483647.
            case Amf3Marker::UintVector: items.append(double(_input.readUint32())); break;
            case Amf3Marker::DoubleVector: items.append(_input.readDouble()); break;
            default: items.append(read(depth));
        }
    }
    return items;
}

QVariant Amf3Reader::readDictionary(uint32_t count, int depth) {
    _input.skip(1);  // whether the keys are weak
    QVariantMap entries;
    for (uint32_t index = 0; index < count && _input.ok(); ++index) {
        // The key needs its own statement, since C++ leaves the order of evaluating arguments
        // open. Keys that give the same text, such as 1 and "1", share an entry, and the last
        // wins.
        const QString key = read(depth).toString();
        entries.insert(key, read(depth));
    }
    return entries;
}

}  // namespace melvix::platform
