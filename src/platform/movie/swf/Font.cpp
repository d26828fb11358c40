/*
 * Turns the bytes of a font tag into glyph outlines, character codes and advances. The constructor
 * takes one of two routes, since the first version keeps its name and codes in a separate info tag
 * and later ones hold them in the same tag. Both leave views into the movie's bytes, so the movie
 * must outlive the font. Outlines and the code lookup are built on first use and kept.
 */
#include "platform/movie/swf/Font.h"

#include "platform/movie/swf/Shapes.h"

namespace melvix::platform::swf {

Font::Font(const MovieFile& file, CharacterId id) {
    const Tag tag = file.definition(id);
    if (tag.kind() != CharacterKind::Font) return;
    // The third version draws on a grid 20 times finer, so its em is 20480 units in place of 1024.
    if (tag.code == TagCode::DefineFont3) _em *= TWIPS_PER_PIXEL;

    BitReader in(tag.body);
    in.skip(sizeof(CharacterId));
    if (tag.code == TagCode::DefineFont) {
        readFirstVersion(in);
        readInfo(file, file.fontInfo(id));
    } else {
        readLaterVersion(file, in);
    }
}

void Font::readFirstVersion(BitReader& in) {
    _glyphTable = in.rest();
    // The first offset points just past the table of 2-byte offsets, so it also tells their
    // number: an offset of 20 means 10 glyphs.
    _glyphCount = offset(0) / sizeof(uint16_t);
}

void Font::readInfo(const MovieFile& file, const Tag& info) {
    BitReader in(info.body);
    in.skip(sizeof(CharacterId));
    readName(file, in);
    in.bits(5);  // hints about size and encoding
    _italic = in.flag();
    _bold = in.flag();
    _wideCodes = in.flag();
    if (info.code == TagCode::DefineFontInfo2) in.u8();  // language
    _codes = in.rest();
}

void Font::readLaterVersion(const MovieFile& file, BitReader& in) {
    const bool hasLayout = in.flag();
    in.bits(3);  // hints about size and encoding
    _wideOffsets = in.flag();
    _wideCodes = in.flag();
    _italic = in.flag();
    _bold = in.flag();
    in.u8();  // language
    readName(file, in);
    _glyphCount = in.u16();
    _glyphTable = in.rest();
    // Without this return, `_glyphCount - 1` below would wrap around, as the count is unsigned.
    if (_glyphCount == 0) return;

    BitReader tables(_glyphTable);
    // One more offset follows those of the glyphs and leads to the character codes.
    tables.skip(offset(_glyphCount));
    // Cuts the codes and layout off the table, because `stored` lets the last glyph run to the
    // table's end.
    if (tables.position() > offset(_glyphCount - 1)) _glyphTable.truncate(tables.position());
    _codes = tables.view(_glyphCount * (_wideCodes ? 2 : 1));
    if (!hasLayout || !tables.ok()) return;
    _ascent = tables.u16() / _em;
    _descent = tables.u16() / _em;
    tables.s16();  // leading, which text fields set themselves
    _advances = tables.view(_glyphCount * sizeof(uint16_t));
}

void Font::readName(const MovieFile& file, BitReader& in) {
    _name = file.decodeText(in.view(in.u8())).remove(QChar::Null);
}

qsizetype Font::offset(uint32_t index) const {
    BitReader in(_glyphTable);
    in.skip(qint64(index) * (_wideOffsets ? 4 : 2));
    // Clamping to the table's size keeps the slices that `stored` takes in range.
    return std::min<qsizetype>(_wideOffsets ? in.u32() : in.u16(), _glyphTable.size());
}

std::optional<uint32_t> Font::glyphOf(QChar character) {
    if (_glyphsByCode.isEmpty()) {
        BitReader in(_codes);
        for (uint32_t glyph = 0; glyph < _glyphCount && in.has(1); ++glyph) {
            _glyphsByCode.insert(_wideCodes ? in.u16() : in.u8(), glyph);
        }
    }
    const auto found = _glyphsByCode.constFind(character.unicode());
    return found == _glyphsByCode.cend() ? std::nullopt : std::optional(*found);
}

QByteArrayView Font::stored(uint32_t glyph) const {
    if (glyph >= _glyphCount) return {};
    const qsizetype begin = offset(glyph);
    // Offsets that run backwards give an empty glyph, not a negative length.
    const qsizetype end = glyph + 1 < _glyphCount ? std::max(begin, offset(glyph + 1)) : _glyphTable.size();
    return _glyphTable.sliced(begin, end - begin);
}

const QPainterPath& Font::outline(uint32_t glyph) {
    // Glyphs that are not there share one empty entry at `_glyphCount`, so bad numbers cannot make
    // the cache grow.
    const auto [entry, isNew] = _outlines.try_emplace(std::min(glyph, _glyphCount));
    // `readGlyph` has already divided by the twips of a pixel; this undoes that and divides by the
    // em.
    const double scale = TWIPS_PER_PIXEL / _em;
    if (isNew) entry->second = QTransform::fromScale(scale, scale).map(readGlyph(stored(glyph)));
    return entry->second;
}

void Font::draw(uint32_t glyph, const QBrush& brush, const QTransform& place, Drawing& drawing) {
    if (drawing.full()) return;
    drawing.add({outline(glyph), brush, place});
    drawing.addBytesRead(stored(glyph).size());
}

double Font::advance(uint32_t glyph) {
    constexpr double BLANK_WIDTH = 0.28, GAP = 0.06;
    if (_advances.isEmpty())
        return outline(glyph).isEmpty() ? BLANK_WIDTH : outline(glyph).boundingRect().right() + GAP;
    BitReader in(_advances);
    in.skip(qint64(glyph) * 2);
    return in.u16() / _em;
}

}  // namespace melvix::platform::swf
