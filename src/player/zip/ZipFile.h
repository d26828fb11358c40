#pragma once

#include <QDateTime>

#include "platform/core/Basics.h"

namespace melvix::player {

inline const QString UTF_8 = "utf-8";

/// Between text and the bytes of a named character set; one that is not known counts as UTF-8.
QString decodeText(QByteArrayView bytes, const QString& encoding);
QByteArray encodeText(const QString& text, const QString& encoding);

/// One entry of an archive.
class ZipFile {
public:
    explicit ZipFile(QString name = {}, QString encoding = UTF_8)
        : _name(std::move(name)), _encoding(std::move(encoding)) {}

    /// An archive that holds the entry goes on finding it by its old name.
    const QString& name() const { return _name; }
    void setName(const QString& name) { _name = name; }
    const QString& comment() const { return _comment; }
    void setComment(const QString& comment) { _comment = comment; }
    /// The content; of an encrypted entry, the bytes as they were stored.
    const QByteArray& data() const { return _data; }
    /// The size and the checksum follow, and the entry is no longer encrypted.
    void setData(const QByteArray& data);
    /// Local time, in steps of two seconds, in the 128 years from 1980.
    QDateTime date() const;
    void setDate(const QDateTime& date);

    int version() const { return _version; }
    qint64 size() const { return _size; }
    uint32_t crc32() const { return _crc32; }
    /// -1 and 0 until the entry has been read or written.
    int compressionMethod() const { return _compressionMethod; }
    qint64 compressedSize() const { return _compressedSize; }
    bool encrypted() const { return _encrypted; }
    const QByteArray& extra() const { return _extra; }
    bool hasExtra() const { return !_extra.isEmpty(); }
    bool isDirectory() const { return _name.endsWith('/'); }
    QString toString() const;

private:
    friend class ZipArchive;
    friend class ZipParser;
    friend class ZipSerializer;

    QString _name;
    QString _encoding;
    QString _comment;
    QByteArray _data;
    QByteArray _extra;
    qint64 _size = 0;
    qint64 _compressedSize = 0;
    uint32_t _crc32 = 0;
    uint32_t _dostime = 0;
    int _version = 0;
    int _flag = 0;
    int _compressionMethod = -1;
    bool _encrypted = false;
};

}  // namespace melvix::player
