#pragma once

#include <QHash>
#include <QPainterPath>

#include "platform/movie/swf/Drawing.h"
#include "platform/movie/swf/MovieFile.h"

namespace melvix::platform::swf {

/// A font of a movie, of any of the three versions. Glyphs are read when first asked for. All lengths are those of
/// text of size 1.
class Font {
public:
    /// One that the movie does not define has no glyphs.
    Font(const MovieFile& file, CharacterId id);

    const QString& name() const { return _name; }
    bool bold() const { return _bold; }
    bool italic() const { return _italic; }
    double ascent() const { return _ascent; }
    double descent() const { return _descent; }

    std::optional<uint32_t> glyphOf(QChar character);
    /// Nothing is drawn for a glyph that is not there.
    void draw(uint32_t glyph, const QBrush& brush, const QTransform& place, Drawing& drawing);
    double advance(uint32_t glyph);

private:
    void readFirstVersion(BitReader& in);
    void readInfo(const MovieFile& file, const Tag& info);
    void readLaterVersion(const MovieFile& file, BitReader& in);
    void readName(const MovieFile& file, BitReader& in);
    qsizetype offset(uint32_t index) const;
    QByteArrayView stored(uint32_t glyph) const;
    const QPainterPath& outline(uint32_t glyph);

    QString _name;
    bool _bold = false;
    bool _italic = false;
    bool _wideOffsets = false;
    bool _wideCodes = false;
    double _em = 1024;
    double _ascent = 0.9;
    double _descent = 0.2;
    uint32_t _glyphCount = 0;
    QByteArrayView _glyphTable;  ///< the offsets, which count from its start, and the outlines
    QByteArrayView _codes;
    QByteArrayView _advances;
    QHash<char16_t, uint32_t> _glyphsByCode;
    std::unordered_map<uint32_t, QPainterPath> _outlines;
};

/// The fonts that one text uses.
class FontSet {
public:
    explicit FontSet(const MovieFile& file) : _file(file) {}

    Font& byId(CharacterId id) { return _fonts.try_emplace(id, _file, id).first->second; }

private:
    const MovieFile& _file;
    std::unordered_map<CharacterId, Font> _fonts;
};

}  // namespace melvix::platform::swf
