#include "player/zip/ZipSerializer.h"

#include "platform/core/Zlib.h"

namespace melvix::player {
namespace {

using Zip = ZipConstants;

constexpr qint64 LARGEST_SIZE = INT32_MAX;
constexpr int ZLIB_HEADER = 2;
constexpr int ZLIB_TRAILER = 4;

void put16(ByteBuffer& buffer, std::initializer_list<qint64> values) {
    for (const qint64 value : values) buffer.writeLittleEndian(uint16_t(value));
}

void put32(ByteBuffer& buffer, std::initializer_list<qint64> values) {
    for (const qint64 value : values) buffer.writeLittleEndian(uint32_t(value));
}

}  // namespace

Result<QByteArray> ZipSerializer::serialize(const ZipArchive& zip, int method) {
    if (method != Zip::STORED && method != Zip::DEFLATED) return Failure{"Invalid compression method!"};
    if (zip.numFiles() > Zip::MAX_16_BITS) return Failure{"The archive has too many entries."};

    ZipSerializer writer;
    for (int index = 0; index < zip.numFiles(); ++index) {
        if (const auto written = writer.serializeFile(*zip.getFileAt(index), method); !written)
            return written.failure();
    }
    writer.serializeEnd(zip.numFiles());
    return writer._archive.bytes();
}

QByteArray ZipSerializer::serializeContent(ZipFile& file, int method) {
    const QByteArray data =
        method == Zip::STORED ? file._data : zlibCompress(file._data).remove(0, ZLIB_HEADER).chopped(ZLIB_TRAILER);
    file._compressionMethod = method;
    file._flag = 0;
    file._compressedSize = data.size();
    return data;
}

Result<> ZipSerializer::serializeFile(ZipFile& file, int method) {
    if (file._encrypted) return Failure{"Cannot write the encrypted entry " + file._name};
    const QByteArray name = encodeText(file._name, file._encoding), comment = file._comment.toUtf8();
    const QByteArray data = serializeContent(file, method);
    const qint64 offset = _archive.length();
    if (std::max({name.size(), comment.size(), file._extra.size()}) > Zip::MAX_16_BITS ||
        std::max<qint64>(file._size, offset + data.size() + _directory.length()) > LARGEST_SIZE) {
        return Failure{"The archive has no room for " + file._name};
    }

    ByteBuffer shared;  // what both headers say alike
    put16(shared, {file._version, file._flag, method});
    put32(shared, {file._dostime, file._crc32, data.size(), file._size});
    put16(shared, {name.size(), file._extra.size()});

    put32(_archive, {Zip::LOCSIG});
    _archive.writeBytes(shared.bytes()).writeBytes(name).writeBytes(file._extra).writeBytes(data);

    constexpr int disk = 0, attributes = 0;
    put32(_directory, {Zip::CENSIG});
    put16(_directory, {file._version});
    put16(_directory.writeBytes(shared.bytes()), {comment.size(), disk, attributes});
    put32(_directory, {attributes, offset});
    _directory.writeBytes(name).writeBytes(file._extra).writeBytes(comment);
    return {};
}

void ZipSerializer::serializeEnd(int count) {
    constexpr int disk = 0, commentLength = 0;
    const qint64 offset = _archive.length();
    put32(_archive.writeBytes(_directory.bytes()), {Zip::ENDSIG});
    put16(_archive, {disk, disk, count, count});
    put32(_archive, {_directory.length(), offset});
    put16(_archive, {commentLength});
}

}  // namespace melvix::player
