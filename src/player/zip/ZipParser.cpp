/*
 * Reads a ZIP file from its end: it finds the end record, works out where the archive starts, and
 * walks the central directory one header after another. For each header it follows the offset to
 * the local header, takes the stored bytes, decodes and checks them, and then adds the entry. The
 * first failure ends the walk and travels up as a `Result` until `loadZipFromBytes` turns it into
 * an event.
 */
#include "player/zip/ZipParser.h"

#include "platform/core/Zlib.h"
#include "platform/io/Fetch.h"
#include "player/zip/CRC32.h"

namespace melvix::player {
namespace {

using Zip = ZipConstants;

const Failure END_OF_DATA{"End of file was encountered."};

}  // namespace

void ZipParser::loadZipFromFile(ZipArchive& zip, const QString& url) {
    const auto progress = [&zip](qint64 loaded, qint64 total) {
        zip.dispatchEvent(ZipEvent(ZipEvent::PROGRESS, QVariantMap{{"bytesLoaded", loaded}, {"bytesTotal", total}}));
    };
    const auto done = [&zip](const Result<QByteArray>& body) {
        if (!body) return zip.fail(body.error());
        zip.dispatchEvent(ZipEvent(ZipEvent::LOADED));
        loadZipFromBytes(zip, *body);
    };
    Fetch::start(&zip, url, done, {.onProgress = progress});
}

void ZipParser::loadZipFromBytes(ZipArchive& zip, const QByteArray& data) {
    const auto parsed = ZipParser(zip, data).parse();
    zip.dispatchEvent(parsed ? ZipEvent(ZipEvent::INIT) : ZipEvent(ZipEvent::ERROR, parsed.error()));
}

// Positions count from the start of the data, so reads may come in any order. Callers may make
// several and then look at `_data.ok()`.
QByteArrayView ZipParser::bytesAt(qint64 at, qint64 count) {
    _data.setPosition(0);
    _data.skip(at);
    return _data.readView(count);
}

template <class T>
T ZipParser::numberAt(qint64 at) {
    // A view of no bytes is asked for just to move the reader to `at`.
    bytesAt(at, 0);
    return _data.readLittleEndian<T>();
}

std::optional<qsizetype> ZipParser::locateBlockWithSignature(uint32_t signature, qsizetype blockSize,
                                                             qsizetype window) const {
    // The search runs backwards because a comment of up to 65535 bytes may follow the end record.
    // In 100 bytes it starts at 78; with fewer than 22 bytes `last` is negative and the loop does
    // not run.
    const qsizetype last = _data.length() - blockSize;
    for (qsizetype at = last; at >= std::max<qsizetype>(0, last - window); --at) {
        if (qFromLittleEndian<uint32_t>(_data.bytes().constData() + at) == signature) return at;
    }
    return std::nullopt;
}

Result<> ZipParser::parse() {
    const auto end = locateBlockWithSignature(Zip::ENDSIG, Zip::ENDHDR, Zip::MAX_16_BITS);
    if (!end) return Failure{"Cannot find central directory"};

    const QByteArrayView comment = bytesAt(*end + Zip::ENDHDR, numberAt<uint16_t>(*end + Zip::ENDCOM));
    if (!_data.ok()) return END_OF_DATA;
    if (!comment.isEmpty()) _zip.comment = decodeText(comment, _zip.encoding);

    // Offsets count from the start of the archive proper, which is known from where the directory really lies.
    const qint64 offset = numberAt<uint32_t>(*end + Zip::ENDOFF);
    // If no directory header lies at the offset as written, the shift comes from the directory's
    // size. With the end record at 680, a size of 80 and an offset of 500, the archive starts at
    // 100.
    const bool inPlace = offset + Zip::CENHDR <= *end && numberAt<uint32_t>(offset) == Zip::CENSIG;
    _prefix = inPlace ? 0 : *end - numberAt<uint32_t>(*end + Zip::ENDSIZ) - offset;
    if (_prefix < 0) return Failure{"Invalid embedded zip archive!"};

    qint64 at = _prefix + offset;
    for (int left = numberAt<uint16_t>(*end + Zip::ENDSUB); left > 0; --left) {
        const auto next = parseFile(at);
        if (!next) return next.failure();
        at = *next;
    }
    return {};
}

Result<qint64> ZipParser::parseFile(qint64 at) {
    // A read past the end also yields no signature, so `ok()` tells a short file from a wrong one.
    if (numberAt<uint32_t>(at) != Zip::CENSIG)
        return _data.ok() ? Failure{"Invalid central directory signature!"} : END_OF_DATA;

    const auto file = make<ZipFile>();
    file->_flag = numberAt<uint16_t>(at + Zip::CENFLG);
    file->_compressionMethod = numberAt<uint16_t>(at + Zip::CENHOW);
    file->_dostime = numberAt<uint32_t>(at + Zip::CENTIM);
    file->_crc32 = numberAt<uint32_t>(at + Zip::CENCRC);
    file->_compressedSize = numberAt<uint32_t>(at + Zip::CENSIZ);
    file->_size = numberAt<uint32_t>(at + Zip::CENLEN);
    file->_encrypted = file->_flag & Zip::FLAG_ENCRYPTED;
    file->_encoding = file->_flag & Zip::FLAG_UTF8 ? UTF_8 : _zip.encoding;

    qint64 next = at + Zip::CENHDR;
    // Each call takes the field at `next` and moves `next` behind it, so the calls must follow the
    // order name, extra, comment. With lengths 5, 0 and 3 the next header is at `at` + 54.
    const auto nextField = [&](int lengthOffset) {
        const int length = numberAt<uint16_t>(at + lengthOffset);
        return bytesAt(std::exchange(next, next + length), length);
    };
    file->_name = decodeText(nextField(Zip::CENNAM), file->_encoding);
    file->_extra = nextField(Zip::CENEXT).toByteArray();
    file->_comment = decodeText(nextField(Zip::CENCOM), file->_encoding);

    // The entry joins the archive after its content has passed, so a bad one is not added.
    if (const auto read = parseContent(*file, _prefix + numberAt<uint32_t>(at + Zip::CENOFF)); !read)
        return read.failure();
    _zip.addFile(file);
    return next;
}

Result<> ZipParser::parseContent(ZipFile& file, qint64 localHeader) {
    // The local header has its own name and extra lengths, which may differ from the central ones.
    // Lengths of 5 and 4 put the content 39 bytes behind its start.
    const qint64 start = localHeader + Zip::LOCHDR + numberAt<uint16_t>(localHeader + Zip::LOCNAM) +
                         numberAt<uint16_t>(localHeader + Zip::LOCEXT);
    const QByteArrayView stored = bytesAt(start, file._compressedSize);
    if (!_data.ok()) return END_OF_DATA;

    // Entries may share their stored bytes, so those count as well as what they inflate to.
    _bytesLeft -= std::max(file._size, file._compressedSize);
    // This comes before decoding, so an entry over the budget is not inflated first.
    if (_bytesLeft < 0) return Failure{"The archive is too large."};
    if (!file._encrypted) return decode(file, stored);
    file._data = stored.toByteArray();
    return {};
}

Result<> ZipParser::decode(ZipFile& file, QByteArrayView stored) {
    if (file._compressionMethod == Zip::STORED) {
        file._data = stored.toByteArray();
    } else if (file._compressionMethod == Zip::DEFLATED) {
        // The declared size caps the output, and a stream that does not end within it is an error.
        Inflated inflated = inflateUpTo(stored, file._size, DeflateFraming::Raw);
        if (inflated.end != Inflated::End::Complete) return Failure{"Invalid compressed data in " + file._name};
        file._data = std::move(inflated.bytes);
    } else {
        return Failure{"Invalid compression method!"};
    }
    if (file._data.size() == file._size && CRC32::getCRC32(file._data) == file._crc32) return {};
    return Failure{"Wrong length or checksum of " + file._name};
}

}  // namespace melvix::player
