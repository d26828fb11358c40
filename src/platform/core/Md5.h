/*
 * Feeds blocks in order into Qt's incremental MD5 and reads the digest out as text.
 */
#pragma once

#include <QCryptographicHash>
#include <QString>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// An MD5 digest, written as 32 lower-case hexadecimal digits.
class Md5 {
public:
    static QString ofBytes(QByteArrayView bytes) { return Md5().add(bytes).hex(); }
    static QString ofText(const QString& text) { return ofBytes(text.toUtf8()); }

    // Where the data is split does not matter: "ab" then "c" gives the digest of "abc".
    Md5& add(QByteArrayView block) {
        _hash.addData(block);
        return *this;
    }
    QString hex() const { return QString::fromLatin1(_hash.result().toHex()); }

private:
    QCryptographicHash _hash{QCryptographicHash::Md5};
};

}  // namespace melvix::platform
