#pragma once

#include "platform/rtmp/amf/Amf3Reader.h"

namespace melvix::platform {

/// Reads AMF0 values, and the AMF3 values among them, as the types that `Amf3Reader` gives.
class Amf0Reader {
public:
    explicit Amf0Reader(ByteReader& input) : _input(input), _references(input), _amf3(input) {}

    /// Bad, too deep or too large data turns the input's `ok` false.
    QVariant read() { return read(0); }
    /// Every value up to the end of the input.
    QVariantList readAll();

private:
    QVariant read(int depth);
    QString readText(qint64 byteCount);
    QVariant readDate();
    QVariant readMembers(int depth);
    QVariant readItems(int depth);

    ByteReader& _input;
    AmfReferences _references;
    Amf3Reader _amf3;
};

}  // namespace melvix::platform
