#pragma once

#include <span>

#include "platform/movie/swf/EditText.h"
#include "platform/movie/swf/Font.h"

namespace melvix::platform::swf {

/// Breaks the text of a field into lines of embedded glyphs.
class Typesetter {
public:
    Typesetter(const EditText& field, const MovieFile& file) : _field(field), _file(file), _fonts(file) {}

    /// Adds nothing, and returns false, when a character has no glyph.
    bool drawInto(Drawing& drawing);

private:
    struct Letter {
        QChar character;
        const TextFormat* format;
        Font* font;
        std::optional<uint32_t> glyph;
        double size;
        double advance;
    };
    using Letters = std::span<const Letter>;

    Font& fontFor(const TextFormat& format);
    std::optional<std::vector<Letter>> findLetters();
    size_t lineLength(Letters letters, double room) const;
    /// Returns the line's height.
    double drawLine(Letters line, QPointF topLeft, double room, Drawing& drawing) const;

    const EditText& _field;
    const MovieFile& _file;
    FontSet _fonts;
};

}  // namespace melvix::platform::swf
