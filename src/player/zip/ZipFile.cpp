/*
 * Converts names and comments between text and bytes, and keeps an entry's derived fields in line
 * with its content and date. The date lives as one packed 32-bit number, which `setDate` builds
 * and `date` takes apart through the same bit table.
 */
#include "player/zip/ZipFile.h"

#include <QStringConverter>

#include "player/zip/CRC32.h"

namespace melvix::player {
namespace {

constexpr int FIRST_YEAR = 1980;

/// A field of the packed date.
struct Bits {
    int shift;
    int count;

    // The mask keeps a value from spilling into its neighbour: 128 in seven bits becomes 0.
    uint32_t pack(int value) const { return (uint32_t(value) & ((1u << count) - 1)) << shift; }
    int unpack(uint32_t packed) const { return int(packed >> shift & ((1u << count) - 1)); }
};
// For 2024-03-05 10:20:30 the fields are 44, 3, 5, 10, 20 and 15, which pack to 0x5865528F.
constexpr Bits YEAR{25, 7}, MONTH{21, 4}, DAY{16, 5}, HOUR{11, 5}, MINUTE{5, 6}, HALF_SECOND{0, 5};

}  // namespace

QString decodeText(QByteArrayView bytes, const QString& encoding) {
    QStringDecoder decoder(qPrintable(encoding));
    return decoder.isValid() ? decoder(bytes) : QString::fromUtf8(bytes);
}

QByteArray encodeText(const QString& text, const QString& encoding) {
    QStringEncoder encoder(qPrintable(encoding));
    return encoder.isValid() ? encoder(text) : text.toUtf8();
}

void ZipFile::setData(const QByteArray& data) {
    _data = data;
    _size = data.size();
    _crc32 = CRC32::getCRC32(data);
    _encrypted = false;
}

QDateTime ZipFile::date() const {
    // A packed value of 0 has month 0 and day 0, which gives an invalid date.
    return {QDate(FIRST_YEAR + YEAR.unpack(_dostime), MONTH.unpack(_dostime), DAY.unpack(_dostime)),
            QTime(HOUR.unpack(_dostime), MINUTE.unpack(_dostime), 2 * HALF_SECOND.unpack(_dostime))};
}

void ZipFile::setDate(const QDateTime& date) {
    const QDate day = date.toLocalTime().date();
    const QTime time = date.toLocalTime().time();
    // Halving drops the odd second: 31 is kept as 15 and read back as 30.
    _dostime = YEAR.pack(day.year() - FIRST_YEAR) | MONTH.pack(day.month()) | DAY.pack(day.day()) |
               HOUR.pack(time.hour()) | MINUTE.pack(time.minute()) | HALF_SECOND.pack(time.second() / 2);
}

QString ZipFile::toString() const {
    return QString("[ZipFile Path=\"%1\"]\rsize:%2 compressedSize:%3 CRC32:%4\rLast modify time:%5\r")
        .arg(_name, QString::number(_size), QString::number(_compressedSize), QString::number(_crc32, 16).toUpper(),
             date().toString());
}

}  // namespace melvix::player
