/*
 * Tells pictures and movies apart by their first bytes and reads the size from the header, without
 * decoding the content. `of` picks the type first, which decides the parser for the size. The
 * parsers take their reader by value, start at the first byte and answer damage they notice with
 * an invalid size, which `of` turns into a failure.
 */
#include "platform/movie/ContentInfo.h"

#include "platform/core/ByteReader.h"
#include "platform/core/Limits.h"
#include "platform/core/Numbers.h"
#include "platform/movie/swf/MovieFile.h"

namespace melvix::platform {
namespace {

QSize pngSize(ByteReader in) {
    constexpr int SIGNATURE_AND_CHUNK_LENGTH = 12;
    in.skip(SIGNATURE_AND_CHUNK_LENGTH);
    // The chunk's type follows the 8 signature bytes and the 4 of its length; the size comes right
    // after it.
    if (in.readBytes(4) != "IHDR") return {};
    const int width = in.readInt32();
    return {width, in.readInt32()};
}

QSize gifSize(ByteReader in) {
    constexpr int SIGNATURE_BYTES = 6;
    in.skip(SIGNATURE_BYTES);
    // GIF stores the low byte first: 0x40 0x01 is 320.
    const int width = in.readLittleEndian<uint16_t>();
    return {width, in.readLittleEndian<uint16_t>()};
}

bool startsJpegFrame(uint8_t marker) {
    constexpr uint8_t HUFFMAN_TABLES = 0xC4, RESERVED = 0xC8, ARITHMETIC_TABLES = 0xCC;
    // Frame headers lie in 0xC0 to 0xCF, but three markers in that range open other segments,
    // whose bytes would be misread as a size.
    return (marker & 0xF0) == 0xC0 && marker != HUFFMAN_TABLES && marker != RESERVED && marker != ARITHMETIC_TABLES;
}

QSize jpegSize(ByteReader in) {
    constexpr uint8_t FIRST_BARE_MARKER = 0xD0, LAST_BARE_MARKER = 0xD9;
    while (in.ok()) {
        if (in.readUint8() != 0xFF) continue;
        // Any number of 0xFF bytes may fill the space before a marker.
        uint8_t marker = in.readUint8();
        while (marker == 0xFF) marker = in.readUint8();
        // These have no length field, so reading one would take the bytes that follow for a length
        // and lose the place.
        if (marker <= 1 || (marker >= FIRST_BARE_MARKER && marker <= LAST_BARE_MARKER)) continue;

        const int length = in.readUint16();
        if (startsJpegFrame(marker)) {
            in.skip(1);  // sample precision
            // JPEG gives the height before the width, hence the swap on return.
            const int height = in.readUint16();
            return {in.readUint16(), height};
        }
        // The length counts its own two bytes, already read: 16 leaves 14 to skip.
        in.skip(length - 2);
    }
    return {};
}

QSize declaredSize(ContentType type, const QByteArray& bytes) {
    switch (type) {
        case ContentType::Png: return pngSize(ByteReader(bytes));
        case ContentType::Jpeg: return jpegSize(ByteReader(bytes));
        case ContentType::Gif: return gifSize(ByteReader(bytes));
        default: {
            // Only movies get here, as `of` has turned unknown content away.
            const auto header = swf::MovieFile::readHeader(bytes);
            return header ? QSize(toInt32(header->frame.width()), toInt32(header->frame.height())) : QSize();
        }
    }
}

}  // namespace

ContentType ContentInfo::typeOf(QByteArrayView bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return ContentType::Png;
    if (bytes.startsWith("\xFF\xD8\xFF")) return ContentType::Jpeg;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return ContentType::Gif;
    if (bytes.startsWith("FWS") || bytes.startsWith("CWS")) return ContentType::Movie;
    return ContentType::Unknown;
}

qint64 ContentInfo::maxFileBytes(ContentType type) {
    switch (type) {
        case ContentType::Unknown: return 0;
        case ContentType::Movie: return limits::MAX_MOVIE_BYTES;
        default: return limits::MAX_PICTURE_FILE_BYTES;
    }
}

Result<ContentInfo> ContentInfo::of(const QByteArray& bytes) {
    const ContentType type = typeOf(bytes);
    if (type == ContentType::Unknown) return Failure{"the content is neither a picture nor a movie"};
    const QSize size = declaredSize(type, bytes);
    if (!size.isValid()) return Failure{"the content's header is damaged"};
    return ContentInfo{type, size};
}

QString ContentInfo::mimeType() const {
    switch (type) {
        case ContentType::Png: return "image/png";
        case ContentType::Jpeg: return "image/jpeg";
        case ContentType::Gif: return "image/gif";
        case ContentType::Movie: return "application/x-swf";
        default: return {};
    }
}

}  // namespace melvix::platform
