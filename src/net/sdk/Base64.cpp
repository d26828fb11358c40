/*
 * Decodes Base64 text into a string, reading the bytes as UTF-8 and skipping characters outside
 * the alphabet, such as line breaks.
 */
#include "net/sdk/Base64.h"

namespace melvix::net {

std::array<char, 64> Base64::InitEncoreChar() {
    std::array<char, 64> alphabet{};
    std::copy_n("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", alphabet.size(), alphabet.begin());
    return alphabet;
}

std::array<int8_t, 256> Base64::InitDecodeChar() {
    std::array<int8_t, 256> indices{};
    indices.fill(-1);
    int8_t index = 0;
    for (const char letter : InitEncoreChar()) indices[uint8_t(letter)] = index++;
    return indices;
}

QString Base64::decode(const QString& str) {
    static const auto indices = InitDecodeChar();
    QByteArray letters;
    for (const char byte : str.toUtf8()) {
        // Padding ends the text only where a group can end: "QUI=" stops after three letters and
        // gives "AB". An earlier "=" is skipped.
        if (byte == '=' && letters.size() % 4 >= 2) break;
        if (indices[uint8_t(byte)] >= 0) letters += byte;
    }
    return QString::fromUtf8(QByteArray::fromBase64(letters));
}

}  // namespace melvix::net
