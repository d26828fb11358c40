/*
 * Reads text records and draws their glyphs at fixed places. A `Pen` carries font, size, colour
 * and position from record to record, and the fonts are kept in a set for the length of the call.
 */
#include "platform/movie/swf/StaticText.h"

#include "platform/movie/swf/Font.h"

namespace melvix::platform::swf {
namespace {

enum RecordFlag : uint8_t { HAS_X = 1, HAS_Y = 2, HAS_COLOR = 4, HAS_FONT = 8 };

/// What each record inherits from those before it.
struct Pen {
    CharacterId font = 0;
    double size = 0;
    QBrush brush = Qt::black;
    QPointF position;

    void change(BitReader& in, uint8_t flags, bool hasAlpha) {
        if (flags & HAS_FONT) font = in.u16();
        if (flags & HAS_COLOR) brush = hasAlpha ? in.rgba() : in.rgb();
        if (flags & HAS_X) position.setX(in.s16() / TWIPS_PER_PIXEL);
        if (flags & HAS_Y) position.setY(in.s16() / TWIPS_PER_PIXEL);
        // Tested apart from the font's id, because the file stores the size after the position.
        if (flags & HAS_FONT) size = in.u16() / TWIPS_PER_PIXEL;
    }
};

}  // namespace

Drawing readStaticText(const Tag& tag, const MovieFile& file) {
    constexpr int WIDEST_FIELD = 32;
    BitReader in(tag.body);
    in.skip(sizeof(CharacterId));
    in.rect();
    const QTransform matrix = in.matrix();
    const int glyphBits = in.u8(), advanceBits = in.u8();
    // With no bits at all, a record would repeat glyph 0 without using up any data.
    if (glyphBits > WIDEST_FIELD || advanceBits > WIDEST_FIELD || glyphBits + advanceBits == 0) return {};

    Drawing drawing;
    FontSet fonts(file);
    Pen pen;
    for (uint8_t flags = in.u8(); flags != 0 && !drawing.full(); flags = in.u8()) {
        pen.change(in, flags, tag.code == TagCode::DefineText2);
        Font& font = fonts.byId(pen.font);
        for (int count = in.u8(); count > 0; --count) {
            const uint32_t glyph = in.bits(glyphBits);
            // Glyphs are outlined for size 1, so the size is the scale: 240 twips give 12 pixels.
            // The place is taken before the advance moves the pen on.
            const QTransform place(pen.size, 0, 0, pen.size, pen.position.x(), pen.position.y());
            pen.position.rx() += in.signedBits(advanceBits) / TWIPS_PER_PIXEL;
            if (in.ok()) font.draw(glyph, pen.brush, place * matrix, drawing);
        }
    }
    return drawing;
}

}  // namespace melvix::platform::swf
