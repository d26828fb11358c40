/*
 * Offers stateless text helpers: searching and cutting, counting, padding, escaping, comparing and
 * filling placeholders. Most of the small ones lean on a few shared parts: filling() computes the
 * padding for all justifying methods, and isWordCharacter() defines a word character, ASCII only,
 * for counting and changing case. Methods that take a text by value change and return their own
 * copy, while raiseNextWord() changes the caller's text.
 */
#include "panelkit_core/text/TextOperations.h"

#include <QRegularExpression>

#include <numeric>

#include "platform/core/Clock.h"

namespace melvix::panelkit_core {

namespace {

Qt::CaseSensitivity sensitivity(bool caseSensitive) {
    return caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

/// As many copies of `pad` as it takes to bring `text` to `length`.
QString filling(const QString& text, const QString& pad, qsizetype length) {
    // An empty pad must leave here, as the next line divides by its size.
    if (pad.isEmpty() || text.size() >= length) return {};
    // Rounds up to whole copies: from 3 to 8 characters with a pad of 2 takes (5 + 1) / 2 = 3
    // copies, so the result is 9 long.
    return pad.repeated((length - text.size() + pad.size() - 1) / pad.size());
}

QStringList pathParts(QString path, const QString& delimiter) {
    // Otherwise a closing slash would yield an empty last part when the delimiter is a slash, and
    // relativePath() would count it as a level.
    if (path.endsWith(u'/')) path.chop(1);
    return path.split(delimiter);
}

}  // namespace

QString TextOperations::afterFirst(const QString& p_string, const QString& p_char) {
    const qsizetype at = p_string.indexOf(p_char);
    return at < 0 ? QString() : p_string.mid(at + p_char.size());
}

QString TextOperations::afterLast(const QString& p_string, const QString& p_char) {
    const qsizetype at = p_string.lastIndexOf(p_char);
    return at < 0 ? QString() : p_string.mid(at + p_char.size());
}

QString TextOperations::beforeFirst(const QString& p_string, const QString& p_char) {
    // A failed search gives -1, for which left() would return the whole text; 0 makes the result
    // empty.
    return p_string.left(std::max<qsizetype>(p_string.indexOf(p_char), 0));
}

QString TextOperations::beforeLast(const QString& p_string, const QString& p_char) {
    return p_string.left(std::max<qsizetype>(p_string.lastIndexOf(p_char), 0));
}

QString TextOperations::between(const QString& p_string, const QString& p_start, const QString& p_end) {
    // Looks for the end only behind the start: "a[b]c" with "[" and "]" becomes "b]c" and then
    // "b". If either is missing, the result is empty.
    return beforeFirst(afterFirst(p_string, p_start), p_end);
}

bool TextOperations::beginsWith(const QString& p_string, const QString& p_begin) {
    // A null text begins with nothing, not even with an empty string; an empty text that is not
    // null does begin with one.
    return !p_string.isNull() && p_string.startsWith(p_begin);
}

bool TextOperations::endsWith(const QString& p_string, const QString& p_end) {
    return !p_string.isNull() && p_string.endsWith(p_end);
}

bool TextOperations::contains(const QString& p_string, const QString& p_char) {
    return !p_string.isNull() && p_string.contains(p_char);
}

uint32_t TextOperations::countOf(const QString& p_string, const QString& p_char, bool p_caseSensitive) {
    if (p_string.isNull()) return 0;
    // An empty search text is found before each character and at the end, so "abc" gives 4.
    if (p_char.isEmpty()) return uint32_t(p_string.size() + 1);
    // Matches do not overlap: "aaa" holds "aa" once.
    return uint32_t(QStringView(p_string).split(p_char, Qt::KeepEmptyParts, sensitivity(p_caseSensitive)).size() - 1);
}

QString TextOperations::remove(const QString& p_string, const QString& p_remove, bool p_caseSensitive) {
    // One pass only: taking "ab" out of "aabb" joins "a" and "b", and the new "ab" stays.
    return p_remove.isEmpty()
               ? p_string
               : p_string.split(p_remove, Qt::KeepEmptyParts, sensitivity(p_caseSensitive)).join(QString());
}

QString TextOperations::swapCase(QString p_string) {
    // Only the first word character changes, so "-abc" becomes "-Abc", and a text that starts with
    // a digit stays the same.
    const auto first = std::find_if(p_string.begin(), p_string.end(), isWordCharacter);
    if (first != p_string.end()) *first = first->isUpper() ? first->toLower() : first->toUpper();
    return p_string;
}

bool TextOperations::isNumeric(const QString& p_string) {
    // Digits must follow the point: ".5" is a number, "5." is not. The anchors \A and \z also rule
    // out a trailing line feed.
    static const QRegularExpression number(R"(\A[-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?\z)");
    return number.match(p_string).hasMatch();
}

uint32_t TextOperations::wordCount(const QString& p_string) {
    uint32_t count = 0;
    for (qsizetype at = 0; at < p_string.size(); ++at) {
        // Counts the characters that start a run of word characters. An apostrophe ends a run, so
        // "don't stop" counts 3.
        count += isWordCharacter(p_string[at]) && (at == 0 || !isWordCharacter(p_string[at - 1]));
    }
    return count;
}

QString TextOperations::ljust(const QString& p_string, uint32_t p_width, const QString& p_pad) {
    // Just the first character of the pad is used, so the width is met exactly, whereas padRight()
    // may overshoot with a longer pad.
    return padRight(p_string, p_pad.left(1), p_width);
}

QString TextOperations::rjust(const QString& p_string, uint32_t p_width, const QString& p_pad) {
    return padLeft(p_string, p_pad.left(1), p_width);
}

QString TextOperations::center(const QString& p_string, uint32_t p_width, const QString& p_pad) {
    const QString fill = filling(p_string, p_pad.left(1), p_width);
    // An odd filling puts the extra character on the right: 5 are split into 2 and 3.
    return fill.left(fill.size() / 2) + p_string + fill.mid(fill.size() / 2);
}

QString TextOperations::padLeft(const QString& p_string, const QString& p_padChar, uint32_t p_length) {
    return filling(p_string, p_padChar, p_length) + p_string;
}

QString TextOperations::padRight(const QString& p_string, const QString& p_padChar, uint32_t p_length) {
    return p_string + filling(p_string, p_padChar, p_length);
}

QString TextOperations::reverse(QString p_string) {
    std::reverse(p_string.begin(), p_string.end());
    return p_string;
}

QString TextOperations::quote(QString p_string) {
    // Backslashes go first, or those added by the later steps would be doubled.
    return u'"' + p_string.replace(u'\\', "\\\\").replace(u'\r', "\\r").replace(u'\n', "\\n").replace(u'"', "\\\"") +
           u'"';
}

QString TextOperations::stripTags(QString p_string) {
    static const QRegularExpression tag("<[^>]+>");
    return p_string.remove(tag);
}

QString TextOperations::base64Encode(const QString& p_string) {
    QByteArray bytes;
    for (const QChar unit : p_string) bytes += char(unit.cell());
    return QString::fromLatin1(bytes.toBase64());
}

uint32_t TextOperations::editDistance(const QString& p_source, const QString& p_target) {
    // A single row is enough: row[n] is the distance from the part of the source read so far to
    // the first n characters of the target. Before any is read, that is n insertions.
    std::vector<uint32_t> row(p_target.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const QChar unit : p_source) {
        // Keeps the previous row's value up and to the left, which the loop needs for a match or a
        // replacement after the cell has been overwritten.
        uint32_t diagonal = row[0]++;
        for (qsizetype at = 0; at < p_target.size(); ++at) {
            const uint32_t best = std::min({row[at] + 1, row[at + 1] + 1, diagonal + (unit != p_target[at])});
            diagonal = std::exchange(row[at + 1], best);
        }
    }
    return row.back();
}

double TextOperations::similarity(const QString& p_source, const QString& p_target) {
    const qsizetype longer = std::max(p_source.size(), p_target.size());
    // Two empty texts count as equal, which also avoids dividing by 0. For "ab" and "b", the
    // distance 1 over the length 2 gives 0.5.
    return longer == 0 ? 1 : 1 - editDistance(p_source, p_target) / double(longer);
}

QString TextOperations::relativePath(const QString& p_base, const QString& p_path, const QString& p_delim) {
    const QStringList from = pathParts(p_base, p_delim);
    const QStringList to = pathParts(p_path, p_delim);
    qsizetype common = 0;
    while (common < std::min(from.size(), to.size()) && from[common].toLower() == to[common].toLower()) ++common;
    // Without a shared first part there is no way up to a common place, so the path is returned
    // whole.
    if (common == 0) return p_path;

    // From "a/b/c" to "a/d" one part is shared, giving "../../d". If the whole base is shared, the
    // result starts with ".", as in "./b" from "a" to "a/b".
    const QStringList up = common < from.size() ? QStringList(from.size() - common, "..") : QStringList{"."};
    return (up + to.mid(common)).join(p_delim);
}

QString TextOperations::supplant(QString p_string, const QVariantMap& values) {
    // The replacements run one after another, so a placeholder inside an inserted value can be
    // filled by a later name.
    for (const auto& [name, value] : values.asKeyValueRange()) p_string.replace(u'{' + name + u'}', value.toString());
    return p_string;
}

QString TextOperations::supplant(QString p_string, const QStringList& values) {
    for (qsizetype index = 0; index < values.size(); ++index)
        p_string.replace(QString("{%1}").arg(index), values[index]);
    return p_string;
}

QString TextOperations::replaceValueByIndex(const QString& text, const QStringList& arguments) {
    if (arguments.isEmpty()) return text;

    static const QRegularExpression placeholder(R"(\{([0-9]+)\})");
    QString filled;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        bool readable = false;
        const qsizetype index = match.capturedView(1).toLongLong(&readable);
        // Inserted arguments are not searched again, unlike in supplant(). An index without an
        // argument, or too large to read, leaves "{}": "{0} of {2}" with only "3" becomes "3 of
        // {}".
        filled += text.mid(copied, match.capturedStart() - copied) + arguments.value(readable ? index : -1, "{}");
        copied = match.capturedEnd();
    }
    return filled + text.mid(copied);
}

QString TextOperations::getTimeTick() {
    return QString::number(Clock::dateTime().toMSecsSinceEpoch());
}

bool TextOperations::isWordCharacter(QChar character) {
    constexpr char16_t LAST_ASCII = 127;
    // The limit is needed because isLetterOrNumber() also accepts letters beyond ASCII.
    return character.unicode() <= LAST_ASCII && (character.isLetterOrNumber() || character == u'_');
}

qsizetype TextOperations::raiseNextWord(QString& text, qsizetype from) {
    // Starts at `from` itself, which must lie between 0 and the text's size; without a match the
    // method returns that size.
    const auto found = std::find_if(text.begin() + from, text.end(), isWordCharacter);
    if (found != text.end()) *found = found->toUpper();
    return found - text.begin();
}

qsizetype TextOperations::findLoneI(const QString& text, qsizetype from) {
    // The word boundaries match the "i" in "i am" and "i'm" but not in "it"; the result is -1 when
    // there is none.
    static const QRegularExpression loneI(R"(\bi\b)");
    return text.indexOf(loneI, from);
}

}  // namespace melvix::panelkit_core
