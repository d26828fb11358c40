#include "platform/rtmp/amf/Amf0Reader.h"
#include "platform/rtmp/amf/Amf0Writer.h"

using namespace melvix;

namespace {

template <class Writer>
QByteArray written(const QVariant& value) {
    ByteBuffer output;
    Writer(output).write(value);
    return output.bytes();
}

/// What was read can be walked and written, and does not grow by being read and written again.
template <class Reader, class Writer>
void check(const QByteArray& bytes) {
    ByteReader input(bytes);
    const QVariant value = Reader(input).read();
    if (!input.ok()) return;

    ByteReader again(written<Writer>(value));
    const QVariant second = Reader(again).read();
    if (again.ok() && written<Writer>(second).size() > again.length()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    check<Amf0Reader, Amf0Writer>(bytes);
    check<Amf3Reader, Amf3Writer>(bytes);
    return 0;
}
