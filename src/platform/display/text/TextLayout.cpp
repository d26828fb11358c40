#include "platform/display/text/TextLayout.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace melvix::platform {
namespace {

const char OWN_FONT[] = "Noto Sans CJK SC";
constexpr double LARGEST_SIZE = 1000;
/// Lines do not take the font's own generous spacing, so that layouts measure alike whatever font is installed.
constexpr double LINE_HEIGHT = 1.25;
constexpr double UNWRAPPED_WIDTH = 1e6;
const QColor SELECTION_COLOR(0x1E, 0x7B, 0xE6, 0x50);

/// Longer texts, and those with a longer word, are measured: shaping them whole costs more than a frame. Above
/// `LARGE_SIZE` the font engine keeps no glyphs, and each costs some forty times as much.
constexpr int LONG_TEXT = 1000;
constexpr int LONG_WORD = 200;
constexpr int LARGE_SIZE = 300;
constexpr int LONG_LARGE_TEXT = 50;
/// Glyphs are measured at no larger size than this, and scaled.
constexpr int MEASURED_SIZE = 128;
/// How many characters that the font lacks, and pairs of characters, are shaped to measure them, in one layout.
constexpr int LOOKUPS = 2048;
/// The characters before a line that are read again to find where it may break.
constexpr int BREAK_CONTEXT = 32;
/// The most characters that are shaped together in a measured line.
constexpr int PIECE = 128;

enum Mark : uint8_t { GRAPHEME = 1, BREAK = 2, SPACE = 4 };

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

bool isLong(const RichText& text) {
    const bool large =
        std::ranges::any_of(text.runs(), [](const auto& run) { return sizeOf(run.format) > LARGE_SIZE; });
    if (text.length() > (large ? LONG_LARGE_TEXT : LONG_TEXT)) return true;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.plain());
    for (qsizetype last = 0, at = breaks.toNextBoundary(); at >= 0; last = at, at = breaks.toNextBoundary()) {
        if (at - last > LONG_WORD) return true;
    }
    return false;
}

/// Whether `now` is `before` with more at its end, in the same format.
bool grewFrom(const RichText& before, const RichText& now) {
    if (!now.plain().startsWith(before.plain())) return false;
    const auto& earlier = before.runs();
    const auto& later = now.runs();
    if (earlier.empty()) return true;
    if (later.size() < earlier.size() || !std::equal(earlier.begin(), earlier.end() - 1, later.begin())) return false;
    const auto& last = earlier.back();
    const auto& same = later[earlier.size() - 1];
    return last.begin == same.begin && last.format == same.format && same.end >= last.end;
}

/// Of one character, of one or two units.
char32_t codeOf(QStringView character) {
    return character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
}

/// The advances of one font, at a size that the font engine keeps, and how pairs of its characters are kerned.
struct Advances {
    explicit Advances(const QFont& font) : raw(QRawFont::fromFont(font)), metrics(font) {
        const quint32 missing = 0;
        QPointF advance;
        raw.advancesForGlyphIndexes(&missing, &advance, 1, QRawFont::UseDesignMetrics);
        unknown = advance.x();
    }

    /// `lookups` counts down the characters and pairs that are not known yet and cost a shaping.
    double of(QStringView character, int& lookups) {
        const char32_t code = codeOf(character);
        if (const auto known = advances.constFind(code); known != advances.cend()) return *known;
        quint32 glyph = 0;
        int glyphs = 1;
        raw.glyphIndexesForChars(character.data(), int(character.size()), &glyph, &glyphs);
        double advance = unknown;
        if (glyph != 0 && glyphs == 1) {
            QPointF point;
            raw.advancesForGlyphIndexes(&glyph, &point, 1, QRawFont::UseDesignMetrics);
            advance = point.x();
        } else if (lookups-- > 0) {
            advance = metrics.horizontalAdvance(character.toString());
        } else {
            return unknown;
        }
        advances.insert(code, advance);
        return advance;
    }

    double kerning(QStringView pair, qsizetype split, int& lookups) {
        const quint64 key = quint64(codeOf(pair.first(split))) << 32 | codeOf(pair.sliced(split));
        if (const auto known = kernings.constFind(key); known != kernings.cend()) return *known;
        if (lookups-- <= 0) return 0;
        const double kerned = metrics.horizontalAdvance(pair.toString()) - of(pair.first(split), lookups) -
                              of(pair.sliced(split), lookups);
        kernings.insert(key, kerned);
        return kerned;
    }

    QRawFont raw;
    QFontMetricsF metrics;
    double unknown;
    QHash<char32_t, double> advances;
    QHash<quint64, double> kernings;
};

/// A font's advances are measured once for all layouts of the event thread.
Advances& advancesOf(const QFont& font) {
    constexpr qsizetype MOST_FONTS = 64;
    constexpr qsizetype MOST_CHARACTERS = 1 << 17;
    thread_local QHash<QString, std::shared_ptr<Advances>> fonts;
    // Fonts go before the application does.
    static const bool cleared = (qAddPostRoutine([] { fonts.clear(); }), true);
    (void)cleared;
    if (fonts.size() > MOST_FONTS) fonts.clear();
    auto& advances = fonts[font.key()];
    if (!advances || advances->advances.size() + advances->kernings.size() > MOST_CHARACTERS)
        advances = std::make_shared<Advances>(font);
    return *advances;
}

/// Moves back to where a character begins, unless that is `floor`.
int graphemeBefore(const std::vector<uint8_t>& marks, int index, int floor) {
    while (index > floor && !(marks[index] & GRAPHEME)) --index;
    return index;
}

}  // namespace

struct TextLayout::Paragraph {
    int start = 0;
    int length = 0;
    TextFormat first;
    std::unique_ptr<QTextLayout> shaped;
    std::vector<double> x;       ///< measured: where each character begins, from the paragraph's start, and the end
    std::vector<uint8_t> marks;  ///< measured: `Mark`s of each character

    bool marked(int index, Mark mark) const { return (marks[index] & mark) != 0; }
    double inkWidth(int from, int to) const {
        while (to > from && marked(to - 1, SPACE)) --to;
        return x[to] - x[from];
    }
};

TextLayout::TextLayout(const RichText& text, const TextFormat& emptyFormat, const Options& options,
                       std::unique_ptr<TextLayout> earlier)
    : _text(text), _emptyFormat(emptyFormat), _options(options), _measured(isLong(text)), _lookups(LOOKUPS) {
    int begin = earlier && _measured ? resumeAfter(*earlier) : 0;
    while (begin <= text.length()) {
        const auto lineBreak = int(text.plain().indexOf('\n', begin));
        const int end = lineBreak < 0 ? text.length() : lineBreak;
        _measured ? addMeasured(begin, end) : addShaped(begin, end);
        begin = end + 1;
    }
}

TextLayout::~TextLayout() = default;

void TextLayout::releaseText() {
    _length = _text.length();
    _text = {};
    _released = true;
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

std::unique_ptr<QTextLayout> TextLayout::shape(int begin, int end, bool wraps) const {
    const TextFormat& first = _text.formatAt(begin, _emptyFormat);
    auto shaped = std::make_unique<QTextLayout>(_text.plain().sliced(begin, end - begin), fontOf(first));

    QList<QTextLayout::FormatRange> ranges;
    for (const auto& run : runsWithin(_text, begin, end)) {
        QTextCharFormat look;
        look.setFont(fontOf(run.format));
        look.setForeground(QColor::fromRgb(run.format.color.value_or(0) & 0xFFFFFF));
        const int from = std::max(run.begin, begin);
        ranges.append({from - begin, std::min(run.end, end) - from, look});
    }
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    option.setTextDirection(Qt::LeftToRight);
    shaped->setTextOption(option);
    shaped->setFormats(ranges);
    shaped->setCacheEnabled(true);
    return shaped;
}

void TextLayout::addShaped(int begin, int end) {
    const bool wraps = _options.wrap && _options.width > 0;
    Paragraph& paragraph = _paragraphs.emplace_back(
        Paragraph{.start = begin, .length = end - begin, .first = _text.formatAt(begin, _emptyFormat)});
    paragraph.shaped = shape(begin, end, wraps);
    QTextLayout& shaped = *paragraph.shaped;
    shaped.beginLayout();
    for (QTextLine glyphs = shaped.createLine(); glyphs.isValid(); glyphs = shaped.createLine()) {
        glyphs.setLineWidth(wraps ? std::min(_options.width, UNWRAPPED_WIDTH) : UNWRAPPED_WIDTH);
        const int from = begin + glyphs.textStart();
        addLine({.from = from,
                 .to = from + glyphs.textLength(),
                 .paragraph = int(_paragraphs.size()) - 1,
                 .shapedLine = glyphs.lineNumber()},
                glyphs.naturalTextWidth(), paragraph.first);
    }
    shaped.endLayout();
}

void TextLayout::addLine(Line line, double width, const TextFormat& first) {
    int size = line.from == line.to ? sizeOf(first) : 1;
    for (const auto& run : runsWithin(_text, line.from, line.to)) size = std::max(size, sizeOf(run.format));

    const double left = alignedLeft(first.align.value_or(TextAlign::Left), _options.width - width);
    line.area = {left, _nextTop, width, std::round(size * LINE_HEIGHT)};
    line.baseline = _nextTop + size;
    _size = {std::max(_size.width(), width), line.area.bottom()};
    _nextTop = std::max(_nextTop, line.area.bottom() + first.leading.value_or(0));
    line.widest = _size.width();
    line.nextTop = _nextTop;
    _lines.push_back(line);
}

void TextLayout::addMeasured(int begin, int end) {
    _paragraphs.push_back({.start = begin, .length = end - begin, .first = _text.formatAt(begin, _emptyFormat)});
    Paragraph& paragraph = _paragraphs.back();
    paragraph.x = {0};
    breakMeasured(paragraph, 0);
}

/// From the line that begins at `from`, measures what is not measured yet, finds where lines may break, and breaks
/// them greedily as the shaped text does.
void TextLayout::breakMeasured(Paragraph& paragraph, int from) {
    const int length = paragraph.length;
    const QString& plain = _text.plain();

    // Advances depend on the character, its format and the character after it in that format alone.
    auto& x = paragraph.x;
    for (const auto& run : runsWithin(_text, paragraph.start + int(x.size()) - 1, paragraph.start + length)) {
        QFont font = fontOf(run.format);
        const double scale = font.pixelSize() > MEASURED_SIZE ? double(font.pixelSize()) / MEASURED_SIZE : 1;
        font.setPixelSize(std::min(font.pixelSize(), MEASURED_SIZE));
        Advances& advances = advancesOf(font);
        const int last = std::min(run.end, paragraph.start + length) - paragraph.start;
        const auto unitsAt = [&](int index) {
            const QChar* unit = plain.constData() + paragraph.start + index;
            return index + 1 < last && unit[0].isHighSurrogate() && unit[1].isLowSurrogate() ? 2 : 1;
        };
        for (int index = int(x.size()) - 1; index < last;) {
            const int units = unitsAt(index);
            const QStringView character(plain.constData() + paragraph.start + index, units);
            double advance = advances.of(character, _lookups);
            if (index + units < last) {
                const QStringView pair(character.data(), units + unitsAt(index + units));
                advance += advances.kerning(pair, units, _lookups);
            }
            x.push_back(x.back() + advance * scale);
            if (units == 2) x.push_back(x.back());
            index += units;
        }
    }

    // Where characters begin and lines may break, read with some context before.
    auto& marks = paragraph.marks;
    marks.resize(length + 1);
    std::fill(marks.begin() + from, marks.end(), 0);
    const int context = std::max(0, from - BREAK_CONTEXT);
    const QString part = plain.sliced(paragraph.start + context, length - context);
    for (const auto& [type, mark] :
         {std::pair(QTextBoundaryFinder::Grapheme, GRAPHEME), std::pair(QTextBoundaryFinder::Line, BREAK)}) {
        QTextBoundaryFinder boundaries(type, part);
        for (qsizetype at = boundaries.toNextBoundary(); at >= 0; at = boundaries.toNextBoundary()) {
            if (context + at > from) marks[context + at] |= mark;
        }
    }
    for (int index = from; index < length; ++index) {
        if (part[index - context].isSpace()) marks[index] |= SPACE;
    }

    const bool wraps = _options.wrap && _options.width > 0;
    const double room = std::min(_options.width, UNWRAPPED_WIDTH);
    // Each line reads only as far as it reaches, and one character more.
    const auto fit = [&](int begin) {
        int end = begin;
        while (end < length) {
            int next = end;
            do {
                if (!paragraph.marked(next, SPACE) && x[next + 1] - x[begin] > room) {
                    if (end > begin) return end;
                    // No word fits: as many characters as do, and at least one.
                    int fitting = next;
                    while (fitting > begin && !paragraph.marked(fitting, GRAPHEME)) --fitting;
                    if (fitting > begin) return fitting;
                    for (++next; next < length && !paragraph.marked(next, GRAPHEME);) ++next;
                    return next;
                }
            } while (++next < length && !paragraph.marked(next, BREAK));
            end = next;
        }
        return end;
    };
    const int index = int(&paragraph - _paragraphs.data());
    for (int begin = from;;) {
        const int end = wraps ? fit(begin) : length;
        addLine({.from = paragraph.start + begin, .to = paragraph.start + end, .paragraph = index, .shapedLine = -1},
                paragraph.inkWidth(begin, end), paragraph.first);
        if ((begin = end) >= length) break;
    }
}

int TextLayout::resumeAfter(TextLayout& earlier) {
    const bool grew = earlier._released ? _text.length() >= earlier._length : grewFrom(earlier._text, _text);
    if (!earlier._measured || earlier._options != _options || earlier._emptyFormat != _emptyFormat || !grew) {
        return 0;
    }
    _paragraphs = std::move(earlier._paragraphs);
    _lines = std::move(earlier._lines);
    _pieces = std::move(earlier._pieces);

    Paragraph& paragraph = _paragraphs.back();
    const int earlierLength = paragraph.length;
    const auto lineBreak = int(_text.plain().indexOf('\n', paragraph.start + earlierLength));
    paragraph.length = (lineBreak < 0 ? _text.length() : lineBreak) - paragraph.start;

    // The word that ended the earlier text may have grown, and no longer fit on the line before.
    const int index = int(_paragraphs.size()) - 1;
    auto redone = _lines.end() - std::min<ptrdiff_t>(2, std::ssize(_lines));
    while (redone->paragraph != index) ++redone;
    const int from = redone->from - paragraph.start;
    _lines.erase(redone, _lines.end());
    _size = _lines.empty() ? QSizeF(0, 0) : QSizeF(_lines.back().widest, _lines.back().area.bottom());
    _nextTop = _lines.empty() ? 0 : _lines.back().nextTop;
    std::erase_if(_pieces, [&](const auto& piece) { return piece.first >= paragraph.start + from; });

    // The last character is measured again: it may be kerned with the next, or have been half of a pair.
    int remeasured = std::max(0, earlierLength - 1);
    if (remeasured > 0 && _text.plain()[paragraph.start + remeasured].isLowSurrogate()) --remeasured;
    paragraph.x.resize(remeasured + 1);
    breakMeasured(paragraph, from);
    return paragraph.start + paragraph.length + 1;
}

const TextLayout::Line& TextLayout::lineOf(int index) const {
    return *std::prev(std::ranges::upper_bound(_lines.begin() + 1, _lines.end(), index, {}, &Line::begin));
}

const TextLayout::Line& TextLayout::lineAt(double y) const {
    const auto top = [](const Line& line) { return line.area.top(); };
    return *std::prev(std::ranges::upper_bound(_lines.begin() + 1, _lines.end(), y, {}, top));
}

double TextLayout::xOf(const Line& line, int index) const {
    const Paragraph& paragraph = _paragraphs[line.paragraph];
    if (line.shapedLine >= 0)
        return line.area.left() + paragraph.shaped->lineAt(line.shapedLine).cursorToX(index - paragraph.start);
    const int at = std::clamp(index, line.from, line.to) - paragraph.start;
    return line.area.left() + paragraph.x[at] - paragraph.x[line.from - paragraph.start];
}

int TextLayout::measuredCaret(const Line& line, double x, bool onCharacter) const {
    const Paragraph& paragraph = _paragraphs[line.paragraph];
    const int begin = line.from - paragraph.start, end = line.to - paragraph.start;
    const double target = paragraph.x[begin] + x;
    const auto first = paragraph.x.begin() + begin, last = paragraph.x.begin() + end + 1;
    if (onCharacter) {
        const int under = int(std::upper_bound(first, last, target) - paragraph.x.begin()) - 1;
        return paragraph.start +
               graphemeBefore(paragraph.marks, std::clamp(under, begin, std::max(begin, end - 1)), begin);
    }
    int after = std::min(end, int(std::lower_bound(first, last, target) - paragraph.x.begin()));
    if (after > begin && target - paragraph.x[after - 1] < paragraph.x[after] - target) --after;
    return paragraph.start + graphemeBefore(paragraph.marks, after, begin);
}

int TextLayout::caretAt(QPointF point) const {
    const Line& line = lineAt(point.y());
    const double x = std::clamp(point.x() - line.area.left(), 0.0, UNWRAPPED_WIDTH);
    if (line.shapedLine < 0) return measuredCaret(line, x, false);
    const Paragraph& paragraph = _paragraphs[line.paragraph];
    return paragraph.start + paragraph.shaped->lineAt(line.shapedLine).xToCursor(x);
}

int TextLayout::characterAt(QPointF point) const {
    const Line& line = lineAt(point.y());
    if (!line.area.contains(point)) return -1;
    const double x = point.x() - line.area.left();
    if (line.shapedLine < 0) return measuredCaret(line, x, true);
    const Paragraph& paragraph = _paragraphs[line.paragraph];
    return paragraph.start + paragraph.shaped->lineAt(line.shapedLine).xToCursor(x, QTextLine::CursorOnCharacter);
}

QRectF TextLayout::caretArea(int index) const {
    const Line& line = lineOf(index);
    return {xOf(line, index), line.area.top(), std::max(1.0, line.area.height() / 20), line.area.height()};
}

void TextLayout::paintMeasured(QPainter& painter, const Line& line, QPointF origin, const QRectF& visible) const {
    const Paragraph& paragraph = _paragraphs[line.paragraph];
    const int begin = line.from - paragraph.start, end = line.to - paragraph.start;
    const double left = origin.x() + line.area.left() - paragraph.x[begin];
    const double overhang = line.area.height();
    for (int from = begin; from < end;) {
        int to = std::min(end, from + PIECE);
        if (to < end) {
            const int whole = graphemeBefore(paragraph.marks, to, from);
            if (whole > from) {
                to = whole;
            } else {
                while (to < end && !paragraph.marked(to, GRAPHEME)) ++to;
            }
        }
        const double x = left + paragraph.x[from];
        if (left + paragraph.x[to] + overhang >= visible.left() && x - overhang <= visible.right()) {
            auto& piece = _pieces[paragraph.start + from];
            if (!piece) {
                piece = shape(paragraph.start + from, paragraph.start + to, false);
                piece->beginLayout();
                piece->createLine().setLineWidth(UNWRAPPED_WIDTH);
                piece->endLayout();
            }
            const QTextLine glyphs = piece->lineAt(0);
            glyphs.draw(&painter, {x, origin.y() + line.baseline - glyphs.ascent()});
        }
        from = to;
    }
}

void TextLayout::paint(QPainter& painter, QPointF origin, const QRectF& visible) const {
    // Lines only go down; none reaches further than half the highest one above or below its area.
    const double reach = 1.5 * std::round(LARGEST_SIZE * LINE_HEIGHT);
    const auto above = [](const Line& line, double y) { return line.area.top() < y; };
    for (auto line = std::lower_bound(_lines.begin(), _lines.end(), visible.top() - origin.y() - reach, above);
         line != _lines.end() && line->area.top() + origin.y() - reach <= visible.bottom(); ++line) {
        const QRectF area = line->area.translated(origin);
        const double overhang = area.height() / 2;
        if (area.bottom() + overhang < visible.top() || area.top() - overhang > visible.bottom()) continue;
        if (line->shapedLine < 0) {
            paintMeasured(painter, *line, origin, visible);
        } else {
            const QTextLine glyphs = _paragraphs[line->paragraph].shaped->lineAt(line->shapedLine);
            glyphs.draw(&painter, {area.left(), origin.y() + line->baseline - glyphs.ascent()});
        }
    }
}

void TextLayout::paintSelection(QPainter& painter, QPointF origin, int begin, int end) const {
    for (const Line& line : _lines) {
        const int from = std::max(begin, line.begin()), to = std::min(end, line.end());
        if (from >= to) continue;
        const QRectF area(QPointF(xOf(line, from), line.area.top()), QPointF(xOf(line, to), line.area.bottom()));
        painter.fillRect(area.translated(origin), SELECTION_COLOR);
    }
}

}  // namespace melvix::platform
