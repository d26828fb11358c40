/*
 * Implements the string utilities that depend on white space once, as templates over a test for
 * it. Trimming, truncating and splitting into words all use that test, and block() builds on
 * truncate().
 */
#include "panelkit_core/text/SpaceOperations.h"

namespace melvix::panelkit_core {

bool isPlainSpace(QChar character) {
    return QStringView(u" \t\n\f\r").contains(character);
}

bool isSpaceOrVerticalTab(QChar character) {
    return isPlainSpace(character) || character == u'\v';
}

template <bool (*isSpace)(QChar)>
QString SpaceOperations<isSpace>::trimLeft(const QString& p_string) {
    return p_string.mid(std::find_if_not(p_string.begin(), p_string.end(), isSpace) - p_string.begin());
}

template <bool (*isSpace)(QChar)>
QString SpaceOperations<isSpace>::trimRight(const QString& p_string) {
    return p_string.left(p_string.rend() - std::find_if_not(p_string.rbegin(), p_string.rend(), isSpace));
}

template <bool (*isSpace)(QChar)>
QString SpaceOperations<isSpace>::capitalize(const QString& p_string, bool allWords) {
    QString result = trimLeft(p_string);
    for (qsizetype at = 0; at < result.size(); ++at) {
        // By default only the first character can be raised, and only if it is an ASCII one; with
        // allWords, whatever follows white space is raised.
        const bool raised = allWords ? at == 0 || isSpace(result[at - 1]) : at == 0 && isWordCharacter(result[at]);
        if (raised) result[at] = result[at].toUpper();
    }
    return result;
}

template <bool (*isSpace)(QChar)>
QString SpaceOperations<isSpace>::reverseWords(const QString& p_string) {
    const QStringList forward = words(p_string);
    return QStringList(forward.rbegin(), forward.rend()).join(QString());
}

template <bool (*isSpace)(QChar)>
QString SpaceOperations<isSpace>::truncate(const QString& p_string, uint32_t p_len, const QString& p_suffix) {
    // "hello world" with a length of 10 keeps 7 characters, "hello w"; the broken word is dropped
    // and the result is "hello...".
    const qsizetype kept = (p_len == 0 ? p_string.size() : p_len) - p_suffix.size();
    // A suffix longer than the limit leaves the text as it is. Past this line, p_string[kept]
    // exists.
    if (kept < 0 || p_string.size() <= kept) return p_string;

    QString cut = p_string.left(kept);
    if (isSpace(p_string[kept])) return cut + p_suffix;
    while (!cut.isEmpty() && isWordCharacter(cut.back())) cut.chop(1);
    // If the cut falls within the first word, only the suffix is left.
    return trimRight(cut) + p_suffix;
}

template <bool (*isSpace)(QChar)>
QStringList SpaceOperations<isSpace>::block(const QString& p_string, uint32_t p_len, const QString& p_delim) {
    if (p_len == 0 || p_delim.isEmpty() || !p_string.contains(p_delim)) return {};

    QStringList blocks;
    for (qsizetype at = 0; at < p_string.size();) {
        QString piece = p_string.mid(at, p_len);
        const qsizetype last = piece.lastIndexOf(p_delim);
        if (last >= 0) piece.truncate(last + p_delim.size());
        blocks << (last >= 0 ? piece : truncate(piece, 0));
        // Advances by the raw piece, not by its truncated form. The piece is never empty, so the
        // loop ends.
        at += piece.size();
    }
    return blocks;
}

template <bool (*isSpace)(QChar)>
QStringList SpaceOperations<isSpace>::words(const QString& text) {
    QString spaced = text;
    // Turning all white space into blanks lets a single split handle every kind.
    std::replace_if(spaced.begin(), spaced.end(), isSpace, u' ');
    return spaced.split(u' ', Qt::SkipEmptyParts);
}

// The bodies are visible only here, so a further test for white space needs a line of its own, or
// linking fails.
template class SpaceOperations<isPlainSpace>;
template class SpaceOperations<isSpaceOrVerticalTab>;

}  // namespace melvix::panelkit_core
