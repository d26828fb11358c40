/*
 * Packs pages into one LZMA stream: a marker string, then each page behind its byte count. No page
 * count is written, so a reader goes on until the data ends.
 */
#include "author/DeckWriter.h"

#include <lzma.h>

#include "platform/core/ByteBuffer.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::author {

QByteArray packDeck(const QByteArrayList& pages) {
    ByteBuffer container;
    container.writeUTF("vexorin-lzma");
    for (const QByteArray& page : pages) container.writeInt32(page.size()).writeBytes(page);
    return compressLzma(container.bytes());
}

QByteArray compressLzma(const QByteArray& bytes) {
    // The fastest preset, because pages are compressed already.
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 0);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    uint8_t properties[5];
    // The half on top leaves room for data that grows under compression: 1000 bytes ask for the
    // bound of 1500.
    std::vector<uint8_t> stream(lzma_stream_buffer_bound(bytes.size() + bytes.size() / 2));
    size_t length = 0;
    if (lzma_properties_encode(filters, properties) != LZMA_OK ||
        lzma_raw_buffer_encode(filters, nullptr, reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size(),
                               stream.data(), &length, stream.size()) != LZMA_OK) {
        throw Error("cannot compress");
    }

    ByteBuffer file;
    // The header is 13 bytes: five of LZMA1 properties, then the uncompressed size as eight bytes,
    // lowest first.
    file.writeBytes({properties, sizeof properties}).writeLittleEndian(uint64_t(bytes.size()));
    return file.writeBytes({stream.data(), qsizetype(length)}).bytes();
}

}  // namespace melvix::author
