#pragma once

#include <QString>

#include <vector>

namespace melvix::test {

/// Texts of other scripts than Latin and Chinese, about as long as a lesson's text may be (its UTF-8 takes at most
/// 65,535 bytes), and the plain texts that they are held against.
struct ScriptText {
    const char* name;
    QString text;
    int size;
};

inline QString repeatedUpTo(const QString& part, qsizetype length) {
    return part.repeated(length / part.size() + 1).left(length);
}

inline QString codePoint(char32_t code) {
    return QString::fromUcs4(&code, 1);
}

/// One letter and 32,000 accents on it.
inline QString accentedLetter() {
    return "a" + QString(32'000, QChar(0x301));
}

/// Letters that each carry forty accents of all kinds.
inline QString stackedAccents() {
    QString word;
    for (const QChar letter : QStringLiteral("zalgo")) {
        word += letter;
        for (int mark = 0; mark < 40; ++mark) word += QChar(0x300 + mark * 7 % 0x70);
    }
    return repeatedUpTo(word + ' ', 32'000);
}

/// Hebrew, Arabic, Latin and numbers, in words.
inline QString bidirectional() {
    return repeatedUpTo(QStringLiteral("שלום עולם hello مرحبا بالعالم 123 (قال) ״ציטוט״ world "), 32'000);
}

/// A Hebrew word followed by nothing but marks of direction, which take no room.
inline QString directionMarks() {
    return QStringLiteral("שלום") + QStringLiteral("\u200F\u200E\u061C").repeated(7'000);
}

/// Pairs of regional indicators, with nothing between them.
inline QString flags() {
    QString text;
    for (int index = 0; text.size() < 32'000; ++index)
        text += codePoint(0x1F1E6 + index % 26) + codePoint(0x1F1E6 + index * 7 % 26);
    return text;
}

/// A black flag with 16,000 tags, as the flags of regions have a few.
inline QString taggedFlag() {
    QString text = codePoint(0x1F3F4);
    for (int index = 0; text.size() < 32'000; ++index) text += codePoint(0xE0061 + index % 26);
    return text;
}

/// Families and people at work, each emoji joined to the next, with skin tones.
inline QString joinedEmoji() {
    const QString family = QString::fromUtf8("👨‍👩‍👧‍👦👩🏽‍💻🧑🏿‍🤝‍🧑🏻");
    return family.repeated(28'000 / family.size());
}

/// Emoji joined into one: faces, each joined to the next.
inline QString emojiChain() {
    QString text = codePoint(0x1F600);
    for (int index = 0; text.size() < 27'000; ++index) text += QChar(0x200D) + codePoint(0x1F600 + index % 50);
    return text;
}

/// One Korean syllable of 21,000 letters.
inline QString jamoSyllable() {
    return QString(7'000, QChar(0x1100)) + QString(7'000, QChar(0x1161)) + QString(7'000, QChar(0x11A8));
}

/// A letter, and spaces of no width after it.
inline QString zeroWidthSpaces() {
    return "a" + QString(21'000, QChar(0x200B));
}

inline std::vector<ScriptText> scriptTexts() {
    return {{"accented-letter-512", accentedLetter(), 512},
            {"accented-letter", accentedLetter(), 20},
            {"stacked-accents", stackedAccents(), 20},
            {"bidirectional", bidirectional(), 20},
            {"direction-marks", directionMarks(), 20},
            {"flags", flags(), 20},
            {"tagged-flag", taggedFlag(), 20},
            {"joined-emoji", joinedEmoji(), 20},
            {"emoji-chain", emojiChain(), 20},
            {"jamo-syllable", jamoSyllable(), 20},
            {"zero-width-spaces", zeroWidthSpaces(), 20}};
}

/// Of the same length and size: one word, and words.
inline std::vector<ScriptText> plainTexts(const ScriptText& script) {
    const qsizetype length = script.text.size();
    return {{"word", QString(length, 'a'), script.size},
            {"words", repeatedUpTo("the quick brown fox jumps over a lazy dog ", length), script.size}};
}

}  // namespace melvix::test
