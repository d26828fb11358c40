#pragma once

#include "panelkit_core/text/TextOperations.h"

namespace melvix::panelkit_core {

/// Space, tab, line feed, form feed and carriage return.
bool isPlainSpace(QChar character);
bool isSpaceOrVerticalTab(QChar character);

/// Adds the string utilities that deal with white space, for either of the two notions of it above.
template <bool (*isSpace)(QChar)>
class SpaceOperations : public TextOperations {
public:
    static QString trim(const QString& text) { return trimLeft(trimRight(text)); }
    static QString trimLeft(const QString& text);
    static QString trimRight(const QString& text);
    static QString removeExtraWhitespace(const QString& text) { return words(text).join(u' '); }
    static bool hasText(const QString& text) { return !std::all_of(text.begin(), text.end(), isSpace); }
    /// Drops leading white space too.
    static QString capitalize(const QString& text, bool allWords = false);
    /// Joins the words with nothing between them.
    static QString reverseWords(const QString& text);

    /// Cuts at the end of a word so that text and suffix fit `limit`; 0 stands for the text's own length.
    static QString truncate(const QString& text, uint32_t limit, const QString& suffix = "...");
    /// Pieces of at most `length`, each ending at its last delimiter or else truncated. Empty for a length of 0 and for
    /// a text without the delimiter.
    static QStringList block(const QString& text, uint32_t length, const QString& delimiter = ".");

private:
    static QStringList words(const QString& text);
};

}  // namespace melvix::panelkit_core
