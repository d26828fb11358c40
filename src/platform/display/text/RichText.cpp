#include "platform/display/text/RichText.h"

#include <algorithm>

#include "platform/core/Numbers.h"
#include "platform/display/text/HtmlReader.h"

namespace melvix::platform {
namespace {

QString tagged(const QString& content, const QString& tag, const QString& attributes = {}) {
    return '<' + tag + attributes + '>' + content + "</" + tag + '>';
}

QString runHtml(const QString& text, const TextFormat& format) {
    QString html = text.toHtmlEscaped().replace('\n', "<br>");
    if (format.underline.value_or(false)) html = tagged(html, "u");
    if (format.italic.value_or(false)) html = tagged(html, "i");
    if (format.bold.value_or(false)) html = tagged(html, "b");
    if (format.url) html = tagged(html, "a", " href=\"" + format.url->toHtmlEscaped() + '"');

    QString font;
    if (format.font) font += " face=\"" + format.font->toHtmlEscaped() + '"';
    if (format.size) font += " size=\"" + numberText(*format.size) + '"';
    if (format.color) font += QString(" color=\"#%1\"").arg(*format.color & 0xFFFFFF, 6, 16, QChar('0'));
    return font.isEmpty() ? html : tagged(html, "font", font);
}

}  // namespace

RichText RichText::fromHtml(const QString& html, const TextFormat& base, bool breakLines) {
    return HtmlReader(base, breakLines).read(html);
}

const TextFormat& RichText::formatAt(int index, const TextFormat& fallback) const {
    if (_runs.empty()) return fallback;
    const auto run = std::ranges::upper_bound(_runs, index, {}, &Run::end);
    return run == _runs.end() ? _runs.back().format : run->format;
}

QString RichText::toHtml() const {
    QString html;
    for (const Run& run : _runs) html += runHtml(_plain.sliced(run.begin, run.end - run.begin), run.format);
    return html;
}

void RichText::append(QString text, const TextFormat& format) {
    if (text.isEmpty()) return;
    if (text.contains('\r')) text.replace("\r\n", "\n").replace('\r', '\n');

    if (_runs.empty() || _runs.back().format != format) _runs.push_back({length(), length(), format});
    if (_plain.isEmpty()) {
        _plain = std::move(text);
    } else {
        _plain += text;
    }
    _runs.back().end = length();
}

void RichText::appendPart(const RichText& source, int begin, int end, const TextFormat& overlay) {
    for (const Run& run : source._runs) {
        const int from = std::max(begin, run.begin), to = std::min(end, run.end);
        if (from < to) append(source._plain.sliced(from, to - from), run.format.merged(overlay));
    }
}

void RichText::replace(int begin, int end, const QString& text, const TextFormat& format) {
    RichText result;
    result.appendPart(*this, 0, begin);
    result.append(text, format);
    result.appendPart(*this, end, length());
    *this = std::move(result);
}

void RichText::applyFormat(const TextFormat& format, int begin, int end) {
    if (begin >= end) return;
    RichText result;
    result.appendPart(*this, 0, begin);
    result.appendPart(*this, begin, end, format);
    result.appendPart(*this, end, length());
    *this = std::move(result);
}

}  // namespace melvix::platform
