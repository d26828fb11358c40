#include "platform/display/text/TextLayout.h"

#include <QFontDatabase>
#include <QPainter>

#include <algorithm>

namespace melvix::platform {
namespace {

const char OWN_FONT[] = "Noto Sans CJK SC";
constexpr double LARGEST_SIZE = 1000;
/// Lines do not take the font's own generous spacing, so that layouts measure alike whatever font is installed.
constexpr double LINE_HEIGHT = 1.25;
constexpr double UNWRAPPED_WIDTH = 1e6;
const QColor SELECTION_COLOR(0x1E, 0x7B, 0xE6, 0x50);

int sizeOf(const TextFormat& format) {
    return qRound(std::min(std::max(1.0, format.size.value_or(1)), LARGEST_SIZE));
}

bool isInstalled(const QString& family) {
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(family);
}

/// The runs that touch the characters from `begin` up to `end`.
std::span<const RichText::Run> runsWithin(const RichText& text, int begin, int end) {
    const auto first = std::ranges::upper_bound(text.runs(), begin, {}, &RichText::Run::end);
    return {first, std::ranges::lower_bound(first, text.runs().end(), end, {}, &RichText::Run::begin)};
}

double alignedLeft(TextAlign align, double spare) {
    if (align == TextAlign::Left || spare <= 0) return 0;
    return align == TextAlign::Center ? spare / 2 : spare;
}

}  // namespace

TextLayout::TextLayout(const RichText& text, const TextFormat& emptyFormat, const Options& options)
    : _options(options) {
    for (int begin = 0; begin <= text.length();) {
        const auto lineBreak = int(text.plain().indexOf('\n', begin));
        const int end = lineBreak < 0 ? text.length() : lineBreak;
        addParagraph(text, begin, end, emptyFormat);
        begin = end + 1;
    }
}

QFont TextLayout::fontOf(const TextFormat& format) const {
    QFont font;
    const bool named = format.font && !_options.ownFont && isInstalled(*format.font);
    font.setFamilies(named ? QStringList{*format.font, OWN_FONT} : QStringList{OWN_FONT});
    font.setPixelSize(sizeOf(format));
    font.setBold(format.bold.value_or(false));
    font.setItalic(format.italic.value_or(false));
    font.setUnderline(format.underline.value_or(false));
    font.setHintingPreference(_options.hinted ? QFont::PreferVerticalHinting : QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

void TextLayout::addParagraph(const RichText& text, int begin, int end, const TextFormat& emptyFormat) {
    const TextFormat& first = text.formatAt(begin, emptyFormat);
    QTextLayout& paragraph = _paragraphs.emplace_back(text.plain().sliced(begin, end - begin), fontOf(first));

    QList<QTextLayout::FormatRange> ranges;
    for (const auto& run : runsWithin(text, begin, end)) {
        QTextCharFormat look;
        look.setFont(fontOf(run.format));
        look.setForeground(QColor::fromRgb(run.format.color.value_or(0) & 0xFFFFFF));
        const int from = std::max(run.begin, begin);
        ranges.append({from - begin, std::min(run.end, end) - from, look});
    }
    const bool wraps = _options.wrap && _options.width > 0;
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    option.setTextDirection(Qt::LeftToRight);
    paragraph.setTextOption(option);
    paragraph.setFormats(ranges);
    paragraph.setCacheEnabled(true);

    paragraph.beginLayout();
    for (QTextLine glyphs = paragraph.createLine(); glyphs.isValid(); glyphs = paragraph.createLine()) {
        glyphs.setLineWidth(wraps ? std::min(_options.width, UNWRAPPED_WIDTH) : UNWRAPPED_WIDTH);
        Line line{glyphs, begin};
        int size = line.begin() == line.end() ? sizeOf(first) : 1;
        for (const auto& run : runsWithin(text, line.begin(), line.end())) size = std::max(size, sizeOf(run.format));

        const double width = glyphs.naturalTextWidth();
        const double left = alignedLeft(first.align.value_or(TextAlign::Left), _options.width - width);
        line.area = {left, _nextTop, width, std::round(size * LINE_HEIGHT)};
        line.baseline = _nextTop + size;
        _size = {std::max(_size.width(), width), line.area.bottom()};
        _nextTop = std::max(_nextTop, line.area.bottom() + first.leading.value_or(0));
        _lines.push_back(line);
    }
    paragraph.endLayout();
}

const TextLayout::Line& TextLayout::lineOf(int index) const {
    return *std::prev(std::ranges::upper_bound(_lines.begin() + 1, _lines.end(), index, {}, &Line::begin));
}

const TextLayout::Line& TextLayout::lineAt(double y) const {
    const auto top = [](const Line& line) { return line.area.top(); };
    return *std::prev(std::ranges::upper_bound(_lines.begin() + 1, _lines.end(), y, {}, top));
}

int TextLayout::caretAt(QPointF point) const {
    const Line& line = lineAt(point.y());
    return line.paragraphStart + line.glyphs.xToCursor(std::clamp(point.x() - line.area.left(), 0.0, UNWRAPPED_WIDTH));
}

int TextLayout::characterAt(QPointF point) const {
    const Line& line = lineAt(point.y());
    if (!line.area.contains(point)) return -1;
    return line.paragraphStart + line.glyphs.xToCursor(point.x() - line.area.left(), QTextLine::CursorOnCharacter);
}

QRectF TextLayout::caretArea(int index) const {
    const Line& line = lineOf(index);
    return {line.xOf(index), line.area.top(), std::max(1.0, line.area.height() / 20), line.area.height()};
}

void TextLayout::paint(QPainter& painter, QPointF origin, const QRectF& visible) const {
    for (const Line& line : _lines) {
        const QRectF area = line.area.translated(origin);
        const double overhang = area.height() / 2;
        if (area.bottom() + overhang < visible.top() || area.top() - overhang > visible.bottom()) continue;
        line.glyphs.draw(&painter, {area.left(), origin.y() + line.baseline - line.glyphs.ascent()});
    }
}

void TextLayout::paintSelection(QPainter& painter, QPointF origin, int begin, int end) const {
    for (const Line& line : _lines) {
        const int from = std::max(begin, line.begin()), to = std::min(end, line.end());
        if (from >= to) continue;
        const QRectF area(QPointF(line.xOf(from), line.area.top()), QPointF(line.xOf(to), line.area.bottom()));
        painter.fillRect(area.translated(origin), SELECTION_COLOR);
    }
}

}  // namespace melvix::platform
