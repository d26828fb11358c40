#pragma once

#include <QString>

#include <array>

namespace melvix::net {

/// Standard Base64 of a text's UTF-8.
class Base64 {
public:
    static QString encode(const QString& str) { return QString::fromLatin1(str.toUtf8().toBase64()); }
    /// Skips what is not of the alphabet. A "=" in the third or fourth place of a group ends the text.
    static QString decode(const QString& str);

    /// The alphabet, and the index in it of each byte (-1 for none).
    static std::array<char, 64> InitEncoreChar();
    static std::array<int8_t, 256> InitDecodeChar();
};

}  // namespace melvix::net
