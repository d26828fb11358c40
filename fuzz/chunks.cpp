/*
 * Feeds the input to the RTMP chunk reader whole and again in pieces, which must give the same
 * messages, and then tries the parsers on what came out.
 */
#include "platform/rtmp/wire/ChunkReader.h"
#include "platform/rtmp/wire/FlvTags.h"
#include "platform/rtmp/wire/RtmpCommand.h"

using namespace melvix;

namespace {

std::vector<RtmpMessage> read(const QByteArray& bytes, qsizetype step) {
    ChunkReader reader;
    std::vector<RtmpMessage> messages;
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        reader.append(bytes.mid(at, step));
        while (auto message = reader.next()) messages.push_back(std::move(*message));
    }
    return messages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Empty input makes the step 0, but the loop in `read` then never runs.
    const auto messages = read(bytes, bytes.size());
    // Pieces are 1 to 16 bytes: 20 bytes go in as four of 5.
    if (messages != read(bytes, 1 + bytes.size() % 16)) std::abort();

    for (const RtmpMessage& message : messages) {
        if (message.isCommand() || message.isData()) RtmpCommand::parse(message);
        // Tried on every payload, whatever the message's type.
        ByteReader aggregate(message.payload);
        while (const auto tag = flv::readTag(aggregate)) flv::isKeyFrame(*tag);
    }
    return 0;
}
