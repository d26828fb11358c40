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
    static QString trim(const QString& p_string) { return trimLeft(trimRight(p_string)); }
    static QString trimLeft(const QString& p_string);
    static QString trimRight(const QString& p_string);
    static QString removeExtraWhitespace(const QString& p_string) { return words(p_string).join(u' '); }
    static bool hasText(const QString& p_string) { return !std::all_of(p_string.begin(), p_string.end(), isSpace); }
    /// Drops leading white space too.
    static QString capitalize(const QString& p_string, bool allWords = false);
    /// Joins the words with nothing between them.
    static QString reverseWords(const QString& p_string);

    /// Cuts at the end of a word so that text and suffix fit `p_len`; 0 stands for the text's own length.
    static QString truncate(const QString& p_string, uint32_t p_len, const QString& p_suffix = "...");
    /// Pieces of at most `p_len`, each ending at its last delimiter or else truncated. Empty for a length of 0 and for
    /// a text without the delimiter.
    static QStringList block(const QString& p_string, uint32_t p_len, const QString& p_delim = ".");

private:
    static QStringList words(const QString& text);
};

}  // namespace melvix::panelkit_core
