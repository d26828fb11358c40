#include "platform/display/text/TextLayout.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>

#include <algorithm>

#include "platform/core/Limits.h"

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
constexpr int MOST_IN_CHARACTER = limits::MAX_CODE_POINTS_IN_CHARACTER;
/// The position in a line from which a growing text is read again lies this far before its earlier end.
constexpr int RESCAN = BREAK_CONTEXT + 2;
constexpr char16_t JOINER = 0x200D;

/// `GRAPHEME` is where a character begins, or a code point that is left out; `DROPPED` marks each unit of those.
enum Mark : uint8_t { GRAPHEME = 1, BREAK = 2, SPACE = 4, DROPPED = 8 };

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

/// How many units the code point at `index` takes.
int codeLength(QStringView text, qsizetype index) {
    return index + 1 < text.size() && text[index].isHighSurrogate() && text[index + 1].isLowSurrogate() ? 2 : 1;
}

bool holdsLongCharacter(const QString& text) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype last = 0, at = characters.toNextBoundary(); at >= 0; last = at, at = characters.toNextBoundary()) {
        if (at - last <= MOST_IN_CHARACTER) continue;
        int codes = 0;
        for (qsizetype index = last; index < at; index += codeLength(text, index)) ++codes;
        if (codes > MOST_IN_CHARACTER) return true;
    }
    return false;
}

bool isLong(const RichText& text) {
    const bool large =
        std::ranges::any_of(text.runs(), [](const auto& run) { return sizeOf(run.format) > LARGE_SIZE; });
    if (text.length() > (large ? LONG_LARGE_TEXT : LONG_TEXT)) return true;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.plain());
    for (qsizetype last = 0, at = breaks.toNextBoundary(); at >= 0; last = at, at = breaks.toNextBoundary()) {
        if (at - last > LONG_WORD) return true;
    }
    return holdsLongCharacter(text.plain());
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
    // A text grows in one font, and working out a font's key costs more than the rest of a step.
    thread_local std::optional<QFont> lastFont;
    thread_local std::weak_ptr<Advances> last;
    // Fonts go before the application does.
    static const bool cleared = (qAddPostRoutine([] {
                                     fonts.clear();
                                     lastFont.reset();
                                 }),
                                 true);
    (void)cleared;
    const auto full = [](const Advances& advances) {
        return advances.advances.size() + advances.kernings.size() > MOST_CHARACTERS;
    };
    if (const auto hit = last.lock(); hit && lastFont == font && !full(*hit)) return *hit;

    if (fonts.size() > MOST_FONTS) fonts.clear();
    auto& advances = fonts[font.key()];
    if (!advances || full(*advances)) advances = std::make_shared<Advances>(font);
    lastFont = font;
    last = advances;
    return *advances;
}

/// Whether each unit of `text` is a character of its own, as in most Chinese and Latin texts: then the text needs
/// no reading for where its characters begin. Combining marks, joiners, surrogates, a return before a line feed and
/// the sound marks of kana all join others.
bool standsAlone(QStringView text) {
    return std::ranges::all_of(text, [](QChar unit) {
        const char16_t code = unit.unicode();
        if (code < 0x300) return code != '\r';
        if (code >= 0x2E80 && code <= 0x9FFF)
            return (code < 0x302A || code > 0x302F) && code != 0x3099 && code != 0x309A;
        return code >= 0xFF01 && code <= 0xFF9D;
    });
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
    /// Measured: how far the breaking of the last line had come shortly before the end, so that it can go on from there
    /// when the text grows. Of the line that begins at `begin`, `next` is the character to be tried, and it can end at
    /// `end`.
    struct Scan {
        int begin = -1;
        int end = 0;
        int next = 0;
    } scan;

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

std::unique_ptr<QTextLayout> TextLayout::shape(const RichText& text, int begin, int end, bool wraps) const {
    const TextFormat& first = text.formatAt(begin, _emptyFormat);
    auto shaped = std::make_unique<QTextLayout>(text.plain().sliced(begin, end - begin), fontOf(first));
    _cost.shaped += end - begin;

    QList<QTextLayout::FormatRange> ranges;
    for (const auto& run : runsWithin(text, begin, end)) {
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
    paragraph.shaped = shape(_text, begin, end, wraps);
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
    breakMeasured(paragraph, 0, 0, -1);
}

/// Marks, from `from` on, where characters begin, which code points are left out, and where lines may break, read
/// with some context before.
void TextLayout::markFrom(Paragraph& paragraph, int from) {
    const int length = paragraph.length;
    const QStringView text = QStringView(_text.plain()).sliced(paragraph.start, length);
    auto& marks = paragraph.marks;
    marks.resize(length + 1);
    std::fill(marks.begin() + from, marks.end(), 0);
    _cost.read += length - from;

    // Characters are read from where the one before `from` began, or from within one whose rest is left out, where
    // any code point will do. Where lines may break is read with some context before.
    const auto characterBefore = [&](int index) {
        while (index > 0 && !(marks[index] & (GRAPHEME | DROPPED))) --index;
        return index > 0 && text[index].isLowSurrogate() ? index - 1 : index;
    };
    const int start = characterBefore(from);
    const int context = characterBefore(std::max(0, from - BREAK_CONTEXT));
    const bool inDropped = start > 0 && (marks[start] & DROPPED);
    if (!inDropped && standsAlone(text.sliced(start))) {
        // As read, the text's first character begins at no boundary.
        for (int index = std::max(from, 1); index < length; ++index) marks[index] |= GRAPHEME;
    } else {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.sliced(start).toString());
        int codes = inDropped ? MOST_IN_CHARACTER : 0;
        bool dropping = inDropped;
        qsizetype next = start + characters.toNextBoundary();
        for (int index = start; index < length;) {
            if (index == next) {
                // Read from within a long character, a joiner may seem to end it.
                if (!dropping || text[index - 1] != JOINER) {
                    codes = 0;
                    dropping = false;
                    if (index >= from) marks[index] |= GRAPHEME;
                }
                next = start + characters.toNextBoundary();
            }
            const int units = codeLength(text, index);
            if (++codes > MOST_IN_CHARACTER) {
                dropping = true;
                if (index >= from) marks[index] |= GRAPHEME;
                for (int unit = std::max(index, from); unit < index + units; ++unit) marks[unit] |= DROPPED;
            }
            index += units;
        }
    }
    if (length >= from) marks[length] |= GRAPHEME;

    // Pairs of regional indicators are counted from where a character begins.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.sliced(context).toString());
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (context + at >= from) marks[context + at] |= BREAK;
    }
    for (int index = from; index < length; ++index) {
        if (text[index].isSpace()) marks[index] |= SPACE;
    }
}

/// Measures the characters that are not measured yet. Advances depend on the character, its format and the character
/// after it in that format alone.
void TextLayout::measure(Paragraph& paragraph) {
    const int length = paragraph.length;
    const QString& plain = _text.plain();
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
            double advance = 0;
            if (!paragraph.marked(index, DROPPED)) {
                const QStringView character(plain.constData() + paragraph.start + index, units);
                advance = advances.of(character, _lookups);
                if (index + units < last && !paragraph.marked(index + units, DROPPED)) {
                    const QStringView pair(character.data(), units + unitsAt(index + units));
                    advance += advances.kerning(pair, units, _lookups);
                }
            }
            x.push_back(x.back() + advance * scale);
            if (units == 2) x.push_back(x.back());
            index += units;
        }
    }
}

/// Marks from `marked` and measures what is not measured yet, then breaks the lines from the one that begins at
/// `from` greedily as the shaped text does. What did not change since `stable` is not read again.
void TextLayout::breakMeasured(Paragraph& paragraph, int from, int marked, int stable) {
    markFrom(paragraph, marked);
    measure(paragraph);

    const int length = paragraph.length;
    const auto& x = paragraph.x;
    const bool wraps = _options.wrap && _options.width > 0;
    const double room = std::min(_options.width, UNWRAPPED_WIDTH);
    Paragraph::Scan scan = std::exchange(paragraph.scan, {});
    const int checkpoint = length - RESCAN;
    // Each line reads only as far as it reaches, and one character more, which `decided` tells.
    const auto fit = [&](int begin, int& decided) {
        int end = begin, next = begin;
        if (scan.begin == begin && scan.next <= stable) std::tie(end, next) = std::pair(scan.end, scan.next);
        for (; next < length; ++next, ++_cost.read) {
            if (next == checkpoint) paragraph.scan = {begin, end, next};
            if (!paragraph.marked(next, SPACE) && x[next + 1] - x[begin] > room) {
                decided = next + 1;
                if (end > begin) return end;
                // No word fits: as many characters as do, and at least one.
                int fitting = next;
                while (fitting > begin && !paragraph.marked(fitting, GRAPHEME)) --fitting;
                if (fitting > begin) return fitting;
                for (++next; next < length && !paragraph.marked(next, GRAPHEME);) ++next;
                decided = std::max(decided, next);
                return next;
            }
            if (next + 1 >= length || paragraph.marked(next + 1, BREAK)) end = next + 1;
        }
        decided = length;
        return length;
    };
    const int index = int(&paragraph - _paragraphs.data());
    for (int begin = from;;) {
        int decided = length;
        const int end = wraps ? fit(begin, decided) : length;
        addLine({.from = paragraph.start + begin,
                 .to = paragraph.start + end,
                 .paragraph = index,
                 .shapedLine = -1,
                 .decided = decided},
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

    // The last character is measured again: it may be kerned with the next, or have been half of a pair. Where lines
    // may break is read again near the end, and so are the lines whose end that decided.
    int remeasured = std::max(0, earlierLength - 1);
    if (remeasured > 0 && _text.plain()[paragraph.start + remeasured].isLowSurrogate()) --remeasured;
    const int marked = std::max(0, earlierLength - BREAK_CONTEXT);
    const int stable = std::min(remeasured, marked - 1);
    const int index = int(_paragraphs.size()) - 1;
    auto redone = std::prev(_lines.end());
    while (redone != _lines.begin() && std::prev(redone)->paragraph == index &&
           std::prev(redone)->decided - paragraph.start > stable) {
        --redone;
    }
    const int from = redone->from - paragraph.start;
    _lines.erase(redone, _lines.end());
    _size = _lines.empty() ? QSizeF(0, 0) : QSizeF(_lines.back().widest, _lines.back().area.bottom());
    _nextTop = _lines.empty() ? 0 : _lines.back().nextTop;
    std::erase_if(_pieces, [&](const auto& piece) { return piece.second.end > paragraph.start + stable; });

    paragraph.x.resize(remeasured + 1);
    breakMeasured(paragraph, from, marked, stable);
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

std::unique_ptr<QTextLayout> TextLayout::shapePiece(const Paragraph& paragraph, int from, int to) const {
    const int begin = paragraph.start + from, end = paragraph.start + to;
    std::unique_ptr<QTextLayout> piece;
    if (std::none_of(paragraph.marks.begin() + from, paragraph.marks.begin() + to,
                     [](uint8_t marks) { return (marks & DROPPED) != 0; })) {
        piece = shape(_text, begin, end, false);
    } else {
        RichText kept;
        for (const auto& run : runsWithin(_text, begin, end)) {
            for (int index = std::max(run.begin, begin), last = std::min(run.end, end); index < last;) {
                int until = index;
                while (until < last && !paragraph.marked(until - paragraph.start, DROPPED)) ++until;
                kept.append(_text.plain().sliced(index, until - index), run.format);
                for (index = until; index < last && paragraph.marked(index - paragraph.start, DROPPED);) ++index;
            }
        }
        if (kept.length() == 0) return std::make_unique<QTextLayout>();
        piece = shape(kept, 0, kept.length(), false);
    }
    piece->beginLayout();
    piece->createLine().setLineWidth(UNWRAPPED_WIDTH);
    piece->endLayout();
    return piece;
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
        // Characters that take no room, as marks of direction, show nothing of their own.
        const bool blank = paragraph.x[to] == paragraph.x[from];
        if (!blank && left + paragraph.x[to] + overhang >= visible.left() && x - overhang <= visible.right()) {
            auto& piece = _pieces[paragraph.start + from];
            if (!piece.glyphs || piece.end != paragraph.start + to) {
                piece = {paragraph.start + to, shapePiece(paragraph, from, to)};
            }
            const QTextLine glyphs = piece.glyphs->lineAt(0);
            if (glyphs.isValid()) glyphs.draw(&painter, {x, origin.y() + line.baseline - glyphs.ascent()});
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
