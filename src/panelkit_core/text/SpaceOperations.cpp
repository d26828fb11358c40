#include "panelkit_core/text/SpaceOperations.h"

namespace melvix::panelkit_core {

bool isPlainSpace(QChar character) {
    return QStringView(u" \t\n\f\r").contains(character);
}

bool isSpaceOrVerticalTab(QChar character) {
    return isPlainSpace(character) || character == u'\v';
}

template <bool (*isSpace)(QChar)>
QString SpaceOperations<isSpace>::trimLeft(const QString& text) {
    return text.mid(std::find_if_not(text.begin(), text.end(), isSpace) - text.begin());
}

template <bool (*isSpace)(QChar)>
QString SpaceOperations<isSpace>::trimRight(const QString& text) {
    return text.left(text.rend() - std::find_if_not(text.rbegin(), text.rend(), isSpace));
}

template <bool (*isSpace)(QChar)>
QString SpaceOperations<isSpace>::capitalize(const QString& text, bool allWords) {
    QString result = trimLeft(text);
    for (qsizetype at = 0; at < result.size(); ++at) {
        const bool raised = allWords ? at == 0 || isSpace(result[at - 1]) : at == 0 && isWordCharacter(result[at]);
        if (raised) result[at] = result[at].toUpper();
    }
    return result;
}

template <bool (*isSpace)(QChar)>
QString SpaceOperations<isSpace>::reverseWords(const QString& text) {
    const QStringList forward = words(text);
    return QStringList(forward.rbegin(), forward.rend()).join(QString());
}

template <bool (*isSpace)(QChar)>
QString SpaceOperations<isSpace>::truncate(const QString& text, uint32_t limit, const QString& suffix) {
    const qsizetype kept = (limit == 0 ? text.size() : limit) - suffix.size();
    if (kept < 0 || text.size() <= kept) return text;

    QString cut = text.left(kept);
    if (isSpace(text[kept])) return cut + suffix;
    while (!cut.isEmpty() && isWordCharacter(cut.back())) cut.chop(1);
    return trimRight(cut) + suffix;
}

template <bool (*isSpace)(QChar)>
QStringList SpaceOperations<isSpace>::block(const QString& text, uint32_t length, const QString& delimiter) {
    if (length == 0 || delimiter.isEmpty() || !text.contains(delimiter)) return {};

    QStringList blocks;
    for (qsizetype at = 0; at < text.size();) {
        QString piece = text.mid(at, length);
        const qsizetype last = piece.lastIndexOf(delimiter);
        if (last >= 0) piece.truncate(last + delimiter.size());
        blocks << (last >= 0 ? piece : truncate(piece, 0));
        at += piece.size();
    }
    return blocks;
}

template <bool (*isSpace)(QChar)>
QStringList SpaceOperations<isSpace>::words(const QString& text) {
    QString spaced = text;
    std::replace_if(spaced.begin(), spaced.end(), isSpace, u' ');
    return spaced.split(u' ', Qt::SkipEmptyParts);
}

template class SpaceOperations<isPlainSpace>;
template class SpaceOperations<isSpaceOrVerticalTab>;

}  // namespace melvix::panelkit_core
