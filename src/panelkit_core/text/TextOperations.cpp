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
    if (pad.isEmpty() || text.size() >= length) return {};
    return pad.repeated((length - text.size() + pad.size() - 1) / pad.size());
}

QStringList pathParts(QString path, const QString& delimiter) {
    if (path.endsWith(u'/')) path.chop(1);
    return path.split(delimiter);
}

}  // namespace

QString TextOperations::afterFirst(const QString& text, const QString& part) {
    const qsizetype at = text.indexOf(part);
    return at < 0 ? QString() : text.mid(at + part.size());
}

QString TextOperations::afterLast(const QString& text, const QString& part) {
    const qsizetype at = text.lastIndexOf(part);
    return at < 0 ? QString() : text.mid(at + part.size());
}

QString TextOperations::beforeFirst(const QString& text, const QString& part) {
    return text.left(std::max<qsizetype>(text.indexOf(part), 0));
}

QString TextOperations::beforeLast(const QString& text, const QString& part) {
    return text.left(std::max<qsizetype>(text.lastIndexOf(part), 0));
}

QString TextOperations::between(const QString& text, const QString& start, const QString& end) {
    return beforeFirst(afterFirst(text, start), end);
}

bool TextOperations::beginsWith(const QString& text, const QString& start) {
    return !text.isNull() && text.startsWith(start);
}

bool TextOperations::endsWith(const QString& text, const QString& end) {
    return !text.isNull() && text.endsWith(end);
}

bool TextOperations::contains(const QString& text, const QString& part) {
    return !text.isNull() && text.contains(part);
}

uint32_t TextOperations::countOf(const QString& text, const QString& part, bool caseSensitive) {
    if (text.isNull()) return 0;
    if (part.isEmpty()) return uint32_t(text.size() + 1);
    return uint32_t(QStringView(text).split(part, Qt::KeepEmptyParts, sensitivity(caseSensitive)).size() - 1);
}

QString TextOperations::remove(QString text, const QString& part, bool caseSensitive) {
    return part.isEmpty() ? text : text.split(part, Qt::KeepEmptyParts, sensitivity(caseSensitive)).join(QString());
}

QString TextOperations::swapCase(QString text) {
    const auto first = std::find_if(text.begin(), text.end(), isWordCharacter);
    if (first != text.end()) *first = first->isUpper() ? first->toLower() : first->toUpper();
    return text;
}

bool TextOperations::isNumeric(const QString& text) {
    static const QRegularExpression number(R"(\A[-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?\z)");
    return number.match(text).hasMatch();
}

uint32_t TextOperations::wordCount(const QString& text) {
    uint32_t count = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        count += isWordCharacter(text[at]) && (at == 0 || !isWordCharacter(text[at - 1]));
    }
    return count;
}

QString TextOperations::ljust(const QString& text, uint32_t width, const QString& pad) {
    return padRight(text, pad.left(1), width);
}

QString TextOperations::rjust(const QString& text, uint32_t width, const QString& pad) {
    return padLeft(text, pad.left(1), width);
}

QString TextOperations::center(const QString& text, uint32_t width, const QString& pad) {
    const QString fill = filling(text, pad.left(1), width);
    return fill.left(fill.size() / 2) + text + fill.mid(fill.size() / 2);
}

QString TextOperations::padLeft(const QString& text, const QString& pad, uint32_t length) {
    return filling(text, pad, length) + text;
}

QString TextOperations::padRight(const QString& text, const QString& pad, uint32_t length) {
    return text + filling(text, pad, length);
}

QString TextOperations::reverse(QString text) {
    std::reverse(text.begin(), text.end());
    return text;
}

QString TextOperations::quote(QString text) {
    return u'"' + text.replace(u'\\', "\\\\").replace(u'\r', "\\r").replace(u'\n', "\\n").replace(u'"', "\\\"") + u'"';
}

QString TextOperations::stripTags(QString text) {
    static const QRegularExpression tag("<[^>]+>");
    return text.remove(tag);
}

QString TextOperations::base64Encode(const QString& text) {
    QByteArray bytes;
    for (const QChar unit : text) bytes += char(unit.cell());
    return QString::fromLatin1(bytes.toBase64());
}

uint32_t TextOperations::editDistance(const QString& source, const QString& target) {
    std::vector<uint32_t> row(target.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const QChar unit : source) {
        uint32_t diagonal = row[0]++;
        for (qsizetype at = 0; at < target.size(); ++at) {
            const uint32_t best = std::min({row[at] + 1, row[at + 1] + 1, diagonal + (unit != target[at])});
            diagonal = std::exchange(row[at + 1], best);
        }
    }
    return row.back();
}

double TextOperations::similarity(const QString& source, const QString& target) {
    const qsizetype longer = std::max(source.size(), target.size());
    return longer == 0 ? 1 : 1 - editDistance(source, target) / double(longer);
}

QString TextOperations::relativePath(const QString& base, const QString& path, const QString& delimiter) {
    const QStringList from = pathParts(base, delimiter);
    const QStringList to = pathParts(path, delimiter);
    qsizetype common = 0;
    while (common < std::min(from.size(), to.size()) && from[common].toLower() == to[common].toLower()) ++common;
    if (common == 0) return path;

    const QStringList up = common < from.size() ? QStringList(from.size() - common, "..") : QStringList{"."};
    return (up + to.mid(common)).join(delimiter);
}

QString TextOperations::supplant(QString text, const QVariantMap& values) {
    for (const auto& [name, value] : values.asKeyValueRange()) text.replace(u'{' + name + u'}', value.toString());
    return text;
}

QString TextOperations::supplant(QString text, const QStringList& values) {
    for (qsizetype index = 0; index < values.size(); ++index) text.replace(QString("{%1}").arg(index), values[index]);
    return text;
}

QString TextOperations::replaceValueByIndex(const QString& text, const QStringList& arguments) {
    if (arguments.isEmpty()) return text;

    static const QRegularExpression placeholder(R"(\{([0-9]+)\})");
    QString filled;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        bool readable = false;
        const qsizetype index = match.capturedView(1).toLongLong(&readable);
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
    return character.unicode() <= LAST_ASCII && (character.isLetterOrNumber() || character == u'_');
}

qsizetype TextOperations::raiseNextWord(QString& text, qsizetype from) {
    const auto found = std::find_if(text.begin() + from, text.end(), isWordCharacter);
    if (found != text.end()) *found = found->toUpper();
    return found - text.begin();
}

qsizetype TextOperations::findLoneI(const QString& text, qsizetype from) {
    static const QRegularExpression loneI(R"(\bi\b)");
    return text.indexOf(loneI, from);
}

}  // namespace melvix::panelkit_core
