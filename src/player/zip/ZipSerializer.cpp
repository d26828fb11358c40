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

/// Names go out relative, so that no extractor writes outside the folder that it unpacks into.
QString relativeName(const QString& name) {
    qsizetype slashes = 0;
    while (slashes < name.size() && name[slashes] == u'/') ++slashes;
    return slashes == name.size() ? name : name.sliced(slashes);
}

/// Other tools read a name that is not plain ASCII in their own code page, unless the flag says it is UTF-8.
int flagsFor(const QString& name, const QByteArray& encoded, const QByteArray& comment) {
    const auto ascii = [](const QByteArray& bytes) {
        return std::ranges::all_of(bytes, [](char byte) { return uchar(byte) < 0x80; });
    };
    const bool utf8 = encoded == name.toUtf8();
    return utf8 && !(ascii(encoded) && ascii(comment)) ? Zip::FLAG_UTF8 : 0;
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

QByteArray ZipSerializer::serializeContent(ZipFile& file, int method, int flags) {
    const QByteArray data =
        method == Zip::STORED ? file._data : zlibCompress(file._data).remove(0, ZLIB_HEADER).chopped(ZLIB_TRAILER);
    file._compressionMethod = method;
    file._flag = flags;
    file._compressedSize = data.size();
    return data;
}

Result<> ZipSerializer::serializeFile(ZipFile& file, int method) {
    if (file._encrypted) return Failure{"Cannot write the encrypted entry " + file._name};
    const QString relative = relativeName(file._name);
    const QByteArray name = encodeText(relative, file._encoding), comment = file._comment.toUtf8();
    const QByteArray data = serializeContent(file, method, flagsFor(relative, name, comment));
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

    // Made on a system of Unix names and modes: other tools take names of an MS-DOS archive to be in its code page,
    // whatever the flag says, and give its files the modes that the attributes hold.
    constexpr int disk = 0, internalAttributes = 0, UNIX = 3;
    constexpr qint64 FILE_MODE = 0100644, FOLDER_MODE = 040755, MSDOS_FOLDER = 0x10;
    const qint64 attributes = file.isDirectory() ? FOLDER_MODE << 16 | MSDOS_FOLDER : FILE_MODE << 16;
    put32(_directory, {Zip::CENSIG});
    put16(_directory, {UNIX << 8 | (file._version & 0xff)});
    put16(_directory.writeBytes(shared.bytes()), {comment.size(), disk, internalAttributes});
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
