#pragma once

#include "platform/rtmp/amf/Amf3Writer.h"

namespace melvix::platform {

/// Writes AMF0 values. A `QByteArray`, for which AMF0 has no form, is written as an AMF3 byte array.
class Amf0Writer {
public:
    explicit Amf0Writer(ByteBuffer& output) : _output(output) {}

    void write(const QVariant& value);

private:
    ByteBuffer& put(Amf0Marker marker) { return _output.write(uint8_t(marker)); }
    void putText(const QByteArray& utf8);
    void putList(const QVariantList& items);
    void putMap(const QVariantMap& members);

    ByteBuffer& _output;
};

}  // namespace melvix::platform
