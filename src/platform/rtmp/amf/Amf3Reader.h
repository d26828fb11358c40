#pragma once

#include <QStringList>

#include "platform/rtmp/amf/AmfFormat.h"
#include "platform/rtmp/amf/AmfReferences.h"

namespace melvix::platform {

/// Reads AMF3 values: null and undefined as an invalid `QVariant`, the rest as `bool`, `int`, `double`, `QString`
/// (XML too), `QDateTime`, `QByteArray`, `QVariantList` (vectors too) and `QVariantMap` (objects of any class,
/// dictionaries, and arrays with named members). Values read by one reader may refer to each other.
class Amf3Reader {
public:
    explicit Amf3Reader(ByteReader& input) : _input(input), _references(input) {}

    /// Bad, too deep or too large data turns the input's `ok` false.
    QVariant read() { return read(0); }
    /// For a value that lies `depth` levels inside others.
    QVariant read(int depth);
    /// How many values have been read, as `AmfReferences` counts them.
    qint64 weight() const { return _references.weight(); }

private:
    struct Traits {
        QStringList members;
        bool dynamic = false;
    };

    uint32_t readU29();
    QString readString();
    QVariant readReferable(Amf3Marker marker, int depth);
    QVariant readInline(Amf3Marker marker, uint32_t header, int depth);
    QVariant readArray(uint32_t count, int depth);
    QVariant readObject(uint32_t header, int depth);
    QVariant readVector(Amf3Marker marker, uint32_t count, int depth);
    QVariant readDictionary(uint32_t count, int depth);
    Traits readTraits(uint32_t header);
    void readNamedMembers(QVariantMap& members, int depth);

    ByteReader& _input;
    AmfReferences _references;
    QStringList _strings;
    std::vector<Traits> _traits;
};

}  // namespace melvix::platform
