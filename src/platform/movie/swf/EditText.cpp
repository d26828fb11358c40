/*
 * Reads a text field's tag into its box, margins, flags and formatted text, and draws the field
 * with the movie's own glyph outlines where it can. The look is read first, because the font found
 * there completes the format in which the text is then laid down. Drawing starts with the optional
 * box, and the typesetter adds the text on top.
 */
#include "platform/movie/swf/EditText.h"

#include "platform/core/Limits.h"
#include "platform/movie/swf/Font.h"
#include "platform/movie/swf/Typesetter.h"

namespace melvix::platform::swf {
namespace {

enum Flag : uint32_t {
    HAS_TEXT = 0x8000,
    WORD_WRAP = 0x4000,
    MULTILINE = 0x2000,
    PASSWORD = 0x1000,
    HAS_COLOR = 0x0400,
    HAS_MAX_LENGTH = 0x0200,
    HAS_FONT = 0x0100,
    HAS_FONT_CLASS = 0x0080,
    AUTO_SIZE = 0x0040,
    HAS_LAYOUT = 0x0020,
    BORDER = 0x0008,
    HTML = 0x0002,
    USES_OUTLINES = 0x0001,
};

// Fields follow each other without lengths, so unused ones are read too, to reach the next.
void readLook(BitReader& in, uint32_t flags, EditText& field, TextFormat& format) {
    if (flags & HAS_FONT) field.font = in.u16();
    if (flags & HAS_FONT_CLASS) in.string();
    // The size is stored once, whether the font is given by number or by class.
    if (flags & (HAS_FONT | HAS_FONT_CLASS)) format.size = in.u16() / TWIPS_PER_PIXEL;
    if (flags & HAS_COLOR) {
        const QColor color = in.rgba();
        // The format takes the bare colour, while the alpha applies to the field as a whole.
        format.color = color.rgb() & RGB_MASK;
        field.alpha = color.alpha();
    }
    if (flags & HAS_MAX_LENGTH) in.u16();
    if (!(flags & HAS_LAYOUT)) return;

    constexpr TextAlign ALIGNMENTS[] = {TextAlign::Left, TextAlign::Right, TextAlign::Center, TextAlign::Left};
    // The remainder keeps a damaged value within the table: 5 counts as 1, which is right.
    format.align = ALIGNMENTS[in.u8() % std::size(ALIGNMENTS)];
    field.leftMargin = in.u16() / TWIPS_PER_PIXEL;
    field.rightMargin = in.u16() / TWIPS_PER_PIXEL;
    field.indent = in.s16() / TWIPS_PER_PIXEL;
    format.leading = field.leading = in.s16() / TWIPS_PER_PIXEL;
}

}  // namespace

EditText EditText::read(const Tag& tag, const MovieFile& file) {
    constexpr double DEFAULT_SIZE = 12;
    BitReader in(tag.body);
    in.skip(sizeof(CharacterId));
    // Normalized, as the stored edges may be in reverse order.
    EditText field{in.rect().normalized()};
    // Read as bits, the first byte is the high one, which is how the flags are numbered; `u16`
    // would swap the two bytes.
    const uint32_t flags = in.bits(16);
    field.wordWrap = flags & WORD_WRAP;
    field.autoSize = flags & AUTO_SIZE;
    field.border = flags & BORDER;
    field.usesOutlines = flags & USES_OUTLINES;

    TextFormat format{.size = DEFAULT_SIZE, .color = 0};
    readLook(in, flags, field, format);
    const Font font(file, field.font);
    format = format.merged({.font = font.name(), .bold = font.bold(), .italic = font.italic()});

    in.string();  // the variable through which a script would fill the field
    const QByteArrayView stored = flags & HAS_TEXT ? in.string() : QByteArrayView();
    // Cut before it is decoded, so that the limit also bounds the work of decoding.
    QString text = file.decodeText(stored.first(std::min<qsizetype>(stored.size(), limits::MAX_MOVIE_TEXT_BYTES)));
    // Done after decoding, so that a character of several bytes does not give several stars.
    if (flags & PASSWORD) text.fill('*');
    field.text = flags & HTML ? RichText::fromHtml(text, format, flags & MULTILINE) : RichText(text, format);
    return field;
}

// Without a border there is no white ground either, and the drawing stays empty.
Drawing EditText::drawBox() const {
    Drawing drawing;
    if (!border) return drawing;
    QPainterPath box;
    box.addRect(bounds);
    drawing.add({box, Qt::white});
    drawing.add(Figure::of(LineStyle{.fill = {.color = Qt::black}}, box));
    return drawing;
}

std::optional<Drawing> EditText::drawEmbedded(const MovieFile& file) const {
    Drawing drawing = drawBox();
    // Nothing is returned when the field does not ask for outlines or the typesetter cannot set
    // it; the box alone is not passed off as the field.
    if (!usesOutlines || !Typesetter(*this, file).drawInto(drawing)) return std::nullopt;
    // One pixel is left around the bounds, since half the border's line lies outside them. A field
    // that sizes itself may outgrow its bounds, so it is not clipped.
    if (!autoSize) drawing.clipTo(bounds.adjusted(-1, -1, 1, 1));
    return drawing;
}

}  // namespace melvix::platform::swf
