#pragma once

#include "platform/core/ByteReader.h"
#include "platform/core/Limits.h"
#include "platform/core/Result.h"
#include "player/zip/ZipArchive.h"

namespace melvix::player {

/// Fills an archive from the bytes of a ZIP file, by its central directory. Every entry is decoded and checked at
/// once, and all of them together may not exceed `limits::MAX_INFLATED_BYTES`. Data in front of the archive is skipped.
class ZipParser {
public:
    static void loadZipFromFile(ZipArchive& zip, const QString& url);
    static void loadZipFromBytes(ZipArchive& zip, const QByteArray& data);

private:
    ZipParser(ZipArchive& zip, const QByteArray& data) : _zip(zip), _data(data) {}

    Result<> parse();
    std::optional<qsizetype> locateBlockWithSignature(uint32_t signature, qsizetype blockSize, qsizetype window) const;
    /// Reads the central header at `at`, and gives the place of the next.
    Result<qint64> parseFile(qint64 at);
    Result<> parseContent(ZipFile& file, qint64 localHeader);
    Result<> decode(ZipFile& file, QByteArrayView stored);

    /// Past the end these give nothing, and leave `_data` failed.
    QByteArrayView bytesAt(qint64 at, qint64 count);
    template <class T>
    T numberAt(qint64 at);

    ZipArchive& _zip;
    ByteReader _data;
    qint64 _prefix = 0;
    qint64 _bytesLeft = limits::MAX_INFLATED_BYTES;
};

}  // namespace melvix::player
