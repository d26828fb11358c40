#pragma once

#include <QHash>

#include "platform/core/ByteBuffer.h"
#include "platform/rtmp/amf/AmfFormat.h"

namespace melvix::platform {

/// Writes the kinds of value that `Amf3Reader` gives. Whole-number types are written as integers where 29 bits hold
/// them, and else as reals; what AMF has no form for is written as null. Repeated texts become references, so values
/// of one writer need one reader.
class Amf3Writer {
public:
    explicit Amf3Writer(ByteBuffer& output) : _output(output) {}

    void write(const QVariant& value);

private:
    void put(const QVariant& value);
    void put(Amf3Marker marker) { _bytes.append(char(marker)); }
    void putU29(uint32_t value);
    void putInlineLength(qsizetype length) { putU29(uint32_t(length) << 1 | 1); }
    void putBits(double value);
    void putWholeNumber(double value);
    void putString(const QString& text);
    void putList(const QVariantList& items);
    void putMap(const QVariantMap& members);

    ByteBuffer& _output;
    QByteArray _bytes;
    QHash<QString, uint32_t> _strings;
};

}  // namespace melvix::platform
