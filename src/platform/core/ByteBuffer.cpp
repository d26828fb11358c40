/*
 * Writes over or past the bytes that `ByteReader` holds, and swaps the whole content for its zlib
 * form and back.
 */
#include "platform/core/ByteBuffer.h"

#include "platform/core/Zlib.h"

namespace melvix::platform {

ByteBuffer& ByteBuffer::writeBytes(QByteArrayView bytes) {
    if (bytesAvailable() == 0) {
        _bytes.append(bytes);
    } else {
        // Overwrites what is there and lets the rest grow the buffer: with 10 bytes and the
        // position at 8, writing 4 replaces 2 and leaves 12.
        _bytes.replace(_position, std::min(bytes.size(), bytesAvailable()), bytes);
    }
    _position += bytes.size();
    return *this;
}

ByteBuffer& ByteBuffer::writeUTF(const QString& text) {
    const QByteArray utf8 = utf8Prefix(text, MAX_UTF_BYTES);
    return writeInt16(utf8.size()).writeBytes(utf8);
}

void ByteBuffer::compress() {
    _bytes = zlibCompress(_bytes);
    _position = length();
}

bool ByteBuffer::uncompress(qsizetype maxBytes) {
    auto inflated = zlibUncompress(_bytes, maxBytes);
    // The new buffer also starts with `ok` true, so earlier read failures are forgotten.
    if (inflated) *this = ByteBuffer(std::move(*inflated));
    return inflated.ok();
}

QByteArray utf8Prefix(const QString& text, qsizetype maxBytes) {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= maxBytes) return utf8;

    // `utf8[end]` is the first byte dropped; if it continues a character, the cut would split it.
    // For "aé" (61 C3 A9) and 2 bytes, `end` falls from 2 to 1, leaving "a".
    const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
    qsizetype end = maxBytes;
    while (end > 0 && continuesCharacter(utf8[end])) --end;
    return utf8.first(end);
}

}  // namespace melvix::platform
