/*
 * Lays out a field's text with the movie's own glyphs and adds the result to a drawing. Each
 * character first becomes a letter with its font, glyph and advance; the letters are then cut into
 * lines, and each line is aligned and drawn below the one before. Nothing is drawn until all
 * characters are known to have glyphs, so a caller that gets false still has its drawing
 * untouched.
 */
#include "platform/movie/swf/Typesetter.h"

#include "platform/display/text/TextField.h"

namespace melvix::platform::swf {
namespace {

// These three are fractions of the font size.
constexpr double BLANK_WIDTH = 0.28;
constexpr double UNDERLINE_OFFSET = 0.1;
constexpr double UNDERLINE_THICKNESS = 0.06;

bool allowsBreakAfter(QChar character) {
    return character.isSpace() || character == '-' || character.script() == QChar::Script_Han;
}

}  // namespace

bool Typesetter::drawInto(Drawing& drawing) {
    const auto letters = findLetters();
    if (!letters) return false;

    constexpr double GUTTER = TextField::GUTTER;
    const QRectF area = _field.bounds.adjusted(GUTTER + _field.leftMargin, GUTTER, -GUTTER - _field.rightMargin, 0);
    double top = area.top();
    double indent = _field.indent;
    // Ends because `lineLength` takes at least one letter from a list that is not empty.
    for (Letters rest = *letters; !rest.empty();) {
        const double room = area.width() - indent;
        const Letters line = rest.first(lineLength(rest, room));
        top += drawLine(line, {area.left() + indent, top}, room, drawing) + _field.leading;
        // Only the first line of a paragraph is indented; a line that was wrapped is followed by
        // one without indent.
        indent = line.back().character == '\n' ? _field.indent : 0;
        rest = rest.subspan(line.size());
    }
    return true;
}

// Prefers the field's own font, then the first font of the file with the same name and style.
// Without a match the field's own font serves, whatever its style.
Font& Typesetter::fontFor(const TextFormat& format) {
    const auto suits = [&](const Font& font) {
        return font.name() == format.font && font.bold() == format.bold && font.italic() == format.italic;
    };
    Font& own = _fonts.byId(_field.font);
    if (suits(own)) return own;
    const auto other = std::ranges::find_if(_file.fonts(), [&](CharacterId id) { return suits(_fonts.byId(id)); });
    return other == _file.fonts().end() ? own : _fonts.byId(*other);
}

std::optional<std::vector<Typesetter::Letter>> Typesetter::findLetters() {
    std::vector<Letter> letters;
    for (const RichText::Run& run : _field.text.runs()) {
        Font& font = fontFor(run.format);
        const double size = run.format.size.value_or(0);
        for (const QChar character : QStringView(_field.text.plain()).sliced(run.begin, run.end - run.begin)) {
            // A line feed is not looked up and counts as a blank. Blanks without a glyph still
            // take up room, while any other character without one gives up the whole text.
            const auto glyph = character == '\n' ? std::nullopt : font.glyphOf(character);
            if (!glyph && !character.isSpace()) return std::nullopt;
            letters.push_back(
                {character, &run.format, &font, glyph, size, size * (glyph ? font.advance(*glyph) : BLANK_WIDTH)});
        }
    }
    return letters;
}

size_t Typesetter::lineLength(Letters letters, double room) const {
    size_t lastBreak = 0;
    for (size_t index = 0; index < letters.size(); ++index) {
        const QChar character = letters[index].character;
        if (character == '\n') return index + 1;
        room -= letters[index].advance;
        // With 10 of room and advances of 4, "ab cd" breaks after the blank, which may hang over
        // the edge, and "abcd" breaks after "ab" for want of a better place. The first letter
        // stays even if it is too wide.
        if (_field.wordWrap && room < 0 && index > 0 && !character.isSpace()) return lastBreak ? lastBreak : index;
        if (allowsBreakAfter(character)) lastBreak = index + 1;
    }
    return letters.size();
}

double Typesetter::drawLine(Letters line, QPointF topLeft, double room, Drawing& drawing) const {
    double ascent = 0, descent = 0, width = 0, inkWidth = 0;
    for (const Letter& letter : line) {
        ascent = std::max(ascent, letter.font->ascent() * letter.size);
        descent = std::max(descent, letter.font->descent() * letter.size);
        width += letter.advance;
        // Blanks at the end of the line do not count for its alignment.
        if (!letter.character.isSpace()) inkWidth = width;
    }
    const auto align = line.front().format->align;
    const double share = align == TextAlign::Right ? 1 : align == TextAlign::Center ? 0.5 : 0;
    // The tallest letter sets the baseline for all. A centred line with 60 of ink in 100 of room
    // moves right by 20; one that is too wide starts at the left edge.
    QPointF pen = topLeft + QPointF(std::max(room - inkWidth, 0.0) * share, ascent);

    for (const Letter& letter : line) {
        QColor color(letter.format->color.value_or(0));
        color.setAlpha(_field.alpha);
        const QTransform place(letter.size, 0, 0, letter.size, pen.x(), pen.y());
        if (letter.glyph) letter.font->draw(*letter.glyph, color, place, drawing);
        // A line feed has an advance too, and would lengthen the rule past the text.
        if (letter.format->underline == true && letter.character != '\n') {
            QPainterPath rule;
            rule.addRect(pen.x(), pen.y() + UNDERLINE_OFFSET * letter.size, letter.advance,
                         UNDERLINE_THICKNESS * letter.size);
            drawing.add({rule, color});
        }
        pen.rx() += letter.advance;
    }
    return ascent + descent;
}

}  // namespace melvix::platform::swf
