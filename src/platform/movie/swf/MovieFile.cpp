/*
 * Opens a movie by checking its uncompressed preamble, inflating the rest and scanning that into a
 * timeline, while `index` notes where definitions lie. `Preamble` serves both the quick look at
 * the header and the full opening, which differ in how many bytes they ask of it. The index holds
 * tags over `_body`, so the body has to be in place before the scan and stay unchanged after it.
 * Lookups by id then hand out those tags undecoded.
 */
#include "platform/movie/swf/MovieFile.h"

#include <QStringDecoder>

#include "platform/core/Limits.h"
#include "platform/core/Zlib.h"

namespace melvix::platform::swf {
namespace {

constexpr qsizetype PREAMBLE_BYTES = 8;
// The frame's rectangle takes at most 5 + 4 × 31 = 129 bits, so 17 bytes; the frame rate and frame
// count add 2 each.
constexpr qsizetype LONGEST_HEADER_BYTES = 21;
constexpr int FIRST_UNICODE_VERSION = 6;

/// The part of the file that is never compressed, and what follows it.
struct Preamble {
    explicit Preamble(const QByteArray& bytes) {
        BitReader in(bytes);
        const QByteArrayView signature = in.view(3);
        compressed = signature.startsWith("CWS");
        version = in.u8();
        // The stored length counts the preamble too. It may be smaller than 8, which makes this
        // negative.
        bodyLength = qint64(in.u32()) - PREAMBLE_BYTES;
        // A view into the caller's bytes, so a preamble must not outlive them. `body` returns a
        // copy.
        stored = in.rest();
        valid = in.ok() && (compressed || signature.startsWith("FWS"));
    }

    QByteArray body(qsizetype maxBytes) const {
        if (compressed) return inflateUpTo(stored, maxBytes).bytes;
        return stored.first(std::min(stored.size(), maxBytes)).toByteArray();
    }

    bool valid;
    bool compressed;
    int version;
    qint64 bodyLength;
    QByteArrayView stored;
};

Result<MovieHeader> readHeaderFields(BitReader& in, int version) {
    // Values in braces are read from left to right, which the order in the file relies on. The
    // rate is in 256ths: 6144 gives 24 frames a second.
    const MovieHeader header{version, in.rect(), in.u16() / 256.0, in.u16()};
    if (!in.ok() || header.frame.width() < 0 || header.frame.height() < 0) {
        return Failure{"the movie's header is damaged"};
    }
    return header;
}

Tag find(const std::unordered_map<CharacterId, Tag>& tags, CharacterId id) {
    const auto found = tags.find(id);
    return found == tags.end() ? Tag() : found->second;
}

}  // namespace

Result<MovieHeader> MovieFile::readHeader(const QByteArray& bytes) {
    const Preamble preamble(bytes);
    if (!preamble.valid) return Failure{"the content is not a movie"};
    const QByteArray start = preamble.body(LONGEST_HEADER_BYTES);
    BitReader in(start);
    return readHeaderFields(in, preamble.version);
}

Result<Ref<const MovieFile>> MovieFile::open(const QByteArray& bytes) {
    const Preamble preamble(bytes);
    if (!preamble.valid) return Failure{"the content is not a movie"};
    // A compressed movie goes by the length it declares, with negative ones taken as 0, and an
    // uncompressed one by the bytes that are there. Checking this before `body` runs means that
    // too large a movie is refused without inflating it.
    const qint64 length = preamble.compressed ? std::max<qint64>(preamble.bodyLength, 0) : preamble.stored.size();
    if (length > limits::MAX_MOVIE_BYTES) return Failure{"the movie is too large"};

    const auto file = std::make_shared<MovieFile>();
    file->_body = preamble.body(length);
    BitReader in(file->_body);
    const auto header = readHeaderFields(in, preamble.version);
    if (!header) return header.failure();

    file->_header = *header;
    file->_timeline = Timeline::scan(in.rest(), header->frameCount, [&](const Tag& tag) { file->index(tag); });
    if (!file->_timeline.usable) return Failure{"the movie breaks off before its first frame"};
    return Ref<const MovieFile>(file);
}

void MovieFile::index(const Tag& tag) {
    BitReader in(tag.body);
    if (tag.kind() != CharacterKind::None) {
        const CharacterId id = in.u16();
        // The first definition of an id wins. A repeated one changes neither the index nor the
        // list of fonts, so no font is listed twice.
        const bool isNew = in.ok() && _definitions.try_emplace(id, tag).second;
        if (isNew && tag.kind() == CharacterKind::Font && _fonts.size() < limits::MAX_NAMED_FONTS) _fonts.push_back(id);
    } else if (tag.code == TagCode::DefineFontInfo || tag.code == TagCode::DefineFontInfo2) {
        _fontInfos.try_emplace(in.u16(), tag);
    } else if (tag.code == TagCode::JpegTables && _jpegTables.isEmpty()) {
        _jpegTables = tag.body;
    } else if (tag.code == TagCode::SetBackgroundColor && !_background.isValid() && in.has(3)) {
        _background = in.rgb();
    }
}

Tag MovieFile::definition(CharacterId id) const {
    return find(_definitions, id);
}

Tag MovieFile::fontInfo(CharacterId id) const {
    return find(_fontInfos, id);
}

QString MovieFile::decodeText(QByteArrayView bytes) const {
    if (_header.version >= FIRST_UNICODE_VERSION) return QString::fromUtf8(bytes);
    // Older movies use their author's code page, and do not say which.
    for (const char* encoding : {"UTF-8", "GB18030"}) {
        // Stateless decoding reports a character cut off at the end as an error, so the next
        // encoding gets its turn.
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        // GB18030 is there only when Qt was built with support for it.
        if (!decoder.isValid()) continue;
        const QString text = decoder(bytes);
        if (!decoder.hasError()) return text;
    }
    // Latin-1 gives every byte a character, so this last resort cannot fail.
    return QString::fromLatin1(bytes);
}

}  // namespace melvix::platform::swf
