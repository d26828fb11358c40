/*
 * Turns HTML into rich text in a single pass. The reader cuts the input at its tags, appends the
 * text between them in the format of the innermost open element, and lets openTag and closeTag
 * maintain the stack `_open`. The base format at its bottom has an empty name, which no closing
 * tag can match, so the stack is not emptied. Since read moves the text out, a reader serves for
 * one call.
 */
#include "platform/display/text/HtmlReader.h"

#include <QRegularExpression>

#include <algorithm>

#include "platform/core/Limits.h"
#include "platform/core/Numbers.h"

namespace melvix::platform {
namespace {

QString entityText(const QString& name) {
    static const QHash<QString, QString> named{{"lt", "<"},    {"gt", ">"},   {"amp", "&"},
                                               {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
    if (!name.startsWith('#')) return named.value(name);
    // Turns "#x41" into "0x41" and "#65" into "65" for toUint32.
    const char32_t code = toUint32(name.startsWith("#x", Qt::CaseInsensitive) ? '0' + name.sliced(1) : name.sliced(1));
    return code > 0 && code <= QChar::LastValidCodePoint ? QString::fromUcs4(&code, 1) : QString();
}

QString unescaped(const QString& text) {
    static const QRegularExpression entity("&(#?\\w{1,8});");
    QString result;
    qsizetype done = 0;
    for (const auto& match : entity.globalMatch(text)) {
        const QString replacement = entityText(match.captured(1));
        // An unknown entity stays as it was written: `done` does not move, so the next slice
        // includes it. Replacements are not scanned again, so "&amp;lt;" becomes "&lt;" and not
        // "<".
        if (replacement.isEmpty()) continue;
        result += text.sliced(done, match.capturedStart() - done) + replacement;
        done = match.capturedEnd();
    }
    return result + text.sliced(done);
}

QHash<QString, QString> attributesOf(const QString& tag) {
    // The group (?|...) numbers its alternatives alike, so the value is capture 2 whether it is in
    // double quotes, single quotes or none.
    static const QRegularExpression attribute(R"re(\b(\w+)\s*=\s*(?|"([^"]*)"|'([^']*)'|([^\s"']+)))re");
    QHash<QString, QString> attributes;
    for (const auto& match : attribute.globalMatch(tag)) {
        attributes.insert(match.captured(1).toLower(), unescaped(match.captured(2)));
    }
    return attributes;
}

void applyFont(TextFormat& format, const QHash<QString, QString>& attributes) {
    if (attributes.contains("face")) format.font = attributes["face"];
    if (const QString color = attributes["color"]; color.startsWith('#'))
        format.color = toUint32("0x" + color.sliced(1));
    if (const QString size = attributes["size"]; !size.isEmpty() && std::isfinite(toNumber(size))) {
        // A sign makes the size relative to the enclosing one: "+2" within size 12 gives 14, and
        // "2" gives 2.
        const bool relative = size.startsWith('+') || size.startsWith('-');
        format.size = toNumber(size) + (relative ? format.size.value_or(0) : 0);
    }
}

}  // namespace

RichText HtmlReader::read(const QString& html) {
    // A "<" without a letter, "/" and letter, or "!" after it stays text. The possessive *+
    // prevents backtracking, which keeps long input with unclosed tags from becoming slow.
    static const QRegularExpression tag("<(/?)([A-Za-z]\\w*+)([^<>]*+)>|<![^<>]*+>");
    qsizetype done = 0;
    for (const auto& match : tag.globalMatch(html)) {
        addText(QStringView(html).sliced(done, match.capturedStart() - done));
        done = match.capturedEnd();
        const QString name = match.captured(2).toLower();
        match.capturedLength(1) > 0 ? closeTag(name) : openTag(name, attributesOf(match.captured(3)));
    }
    addText(QStringView(html).sliced(done));
    return std::move(_text);
}

void HtmlReader::addText(QStringView escaped) {
    // Empty text between two tags must not trigger the waiting paragraph break.
    if (escaped.isEmpty()) return;
    // The break waits for more text, so that the last paragraph is not followed by an empty line.
    if (std::exchange(_paragraphEnded, false)) _text.append("\n", _text.formatAt(_text.length(), _open.back().format));
    _text.append(unescaped(escaped.toString()), _open.back().format);
}

void HtmlReader::openTag(const QString& name, const QHash<QString, QString>& attributes) {
    static const QHash<QString, TextAlign> alignments{
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
    // A line break has no content, so it is not put on the stack.
    if (name == "br") return _breakLines ? addText(u"\n") : void();

    // Each element starts from a copy of the enclosing format, so closing it restores the former
    // one by itself.
    TextFormat format = _open.back().format;
    if (name == "b") format.bold = true;
    if (name == "i") format.italic = true;
    if (name == "u") format.underline = true;
    if (name == "a") format.url = attributes["href"];
    if (name == "font") applyFont(format, attributes);
    if (name == "p") {
        // Uses |= so that a break already waiting is not lost.
        _paragraphEnded |= _breakLines && _text.length() > 0 && !_text.plain().endsWith('\n');
        if (const auto align = alignments.find(attributes["align"].toLower()); align != alignments.end())
            format.align = *align;
    }
    // Beyond the limit a tag is ignored, and its text takes the innermost format that was kept.
    if (_open.size() <= limits::MAX_NESTING_DEPTH) _open.push_back({name, std::move(format)});
}

void HtmlReader::closeTag(const QString& name) {
    const auto element =
        std::find_if(_open.rbegin(), _open.rend(), [&](const Element& open) { return open.name == name; });
    if (element == _open.rend()) return;
    // Also closes whatever was opened inside, so "<b><i>x</b>" ends both. A reverse iterator's
    // base is one past its element, hence the - 1.
    _open.erase(element.base() - 1, _open.end());
    _paragraphEnded |= name == "p" && _breakLines;
}

}  // namespace melvix::platform
