/*
 * Tests how RTMP messages are cut into chunks and put together again. readAll feeds a ChunkReader
 * in pieces of a chosen size and gathers the media messages, which are then compared with a list
 * written by hand or with what a ChunkWriter was given. The last test checks that bad input makes
 * the reader fail without delivering anything.
 */
#include "platform/core/ByteBuffer.h"
#include "platform/rtmp/wire/ChunkWriter.h"
#include "support/Test.h"

namespace melvix {
namespace {

using Type = RtmpMessage::Type;

std::vector<RtmpMessage> readAll(ChunkReader& reader, const QByteArray& bytes, qsizetype step) {
    std::vector<RtmpMessage> messages;
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        reader.append(bytes.mid(at, step));
        // One piece may complete several messages, so the reader is emptied before the next piece
        // goes in. Protocol messages are taken out too but not kept.
        while (auto message = reader.next()) {
            if (message->isMedia()) messages.push_back(*message);
        }
    }
    return messages;
}

TEST(Chunks, EveryHeaderFormIsReadHoweverTheBytesAreCut) {
    // Longer stream ids are written with 64 taken off: 00 05 is stream 69, and 01 0001 is 64 + 256
    // = 320, the 0x140 that the abort names. A chunk that goes on with a message of extended time
    // repeats that time before its data.
    const QByteArray bytes = QByteArray::fromHex(
        "02 000000 000004 01 00000000 00000004"                 // chunks of four bytes from here on
        "04 0003e8 000001 08 07000000 61"                       // a full header
        "44 000014 000002 09 6262"                              // a new length and type
        "84 00001e 6363"                                        // a new delta
        "c4 6464"                                               // the same again
        "00 05 ffffff 000006 08 01000000 01000000 65656565"     // a two-byte id, an extended time, half a message
        "01 0001 000005 000005 09 02000000 78787878"            // a three-byte id, and a message that is then aborted
        "c0 05 01000000 6565"                                   // the other half
        "02 000000 000004 02 00000000 00000140"                 // the abort
        "01 0001 000006 000000 09 02000000"                     // an empty message
        "80 05 ffffff 01000001 66666666 c0 05 01000001 6666");  // an extended delta
    // Deltas add up: 1000 + 20 = 1020, then + 30 = 1050, and the bare c4 header adds 30 again for
    // 1080. The last time is 0x1000000 + 0x1000001. The aborted message must leave no trace.
    const std::vector<RtmpMessage> expected{
        {Type::Audio, 7, 1000, "a"},           {Type::Video, 7, 1020, "bb"},          {Type::Video, 7, 1050, "cc"},
        {Type::Video, 7, 1080, "dd"},          {Type::Audio, 1, 0x1000000, "eeeeee"}, {Type::Video, 2, 6, ""},
        {Type::Audio, 1, 0x2000001, "ffffff"},
    };
    for (qsizetype step = 1; step <= bytes.size(); ++step) {
        ChunkReader reader;
        EXPECT_TRUE(readAll(reader, bytes, step) == expected) << step;
    }
}

TEST(Chunks, WhatIsWrittenIsReadBack) {
    ChunkWriter writer;
    QByteArray bytes;
    std::vector<RtmpMessage> sent;
    for (const uint32_t chunkSize : {128, 1, 4096}) {
        // The same writer carries this message, so it has to cut everything after it to the new
        // size, just as the reader will.
        bytes += writer.write({.type = Type::SetChunkSize, .payload = ByteBuffer().write(chunkSize).bytes()});
        // 0xFFFFFE is the last time that fits the three-byte field, as 0xFFFFFF there announces an
        // extended one. Lengths of 128 and 129 exactly fill a chunk of 128 and overrun it by one
        // byte.
        for (const uint32_t time : {0u, 0xFFFFFEu, 0xFFFFFFu, 0xFFFFFFFFu}) {
            for (const int length : {0, 128, 129, 9000}) {
                bytes += writer.write(sent.emplace_back(RtmpMessage{Type::Video, 3, time, QByteArray(length, 'v')}));
            }
        }
    }
    ChunkReader reader;
    EXPECT_TRUE(readAll(reader, bytes, 1000) == sent);
}

TEST(Chunks, HostileChunksFailTheReader) {
    // Messages that never end, on ever more chunk streams.
    const auto unfinished = [](int chunkSize, int count) {
        ByteBuffer bytes;
        bytes.writeBytes(QByteArray::fromHex("02 000000 000004 01 00000000")).writeInt32(chunkSize);
        for (uint16_t id = 0; id < count; ++id) {
            // Each header promises 0x700000 bytes, about 7 MB, and a single chunk follows.
            bytes.writeInt8(1).writeLittleEndian(id).writeBytes(QByteArray::fromHex("000000 700000 09 01000000"));
            bytes.writeBytes(QByteArray(chunkSize, 0));
        }
        return bytes.bytes();
    };
    // In order: 20 MB held in unfinished messages, 2000 open streams, a chunk size of zero, a new
    // header in the middle of a message, a length of 16 MB, and a header that repeats one never
    // sent.
    for (const QByteArray& bytes : {
             unfinished(1 << 20, 20),
             unfinished(1, 2000),
             unfinished(0, 0),
             unfinished(1, 1) + QByteArray::fromHex("41 0000 000000 000000 09"),
             QByteArray::fromHex("04 000000 ffffff 09 01000000"),
             QByteArray::fromHex("c4"),
         }) {
        ChunkReader reader;
        EXPECT_TRUE(readAll(reader, bytes, 65536).empty());
        EXPECT_TRUE(reader.failed()) << bytes.left(40).toHex().toStdString();
    }
}

}  // namespace
}  // namespace melvix
