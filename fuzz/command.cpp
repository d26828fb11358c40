#include <cstdlib>

#include "net/media/codec/CommandCodec.h"

using namespace melvix::net;

/// Whatever is accepted can be written again, and is accepted again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray frame(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const CommandCodec& codec : {TO_SERVER, TO_CLIENT}) {
        const auto command = codec.readFrame(frame);
        if (!command) continue;
        const auto written = codec.writeFrame(*command);
        if (!written || !codec.readFrame(*written)) std::abort();
    }
    return 0;
}
