/*
 * Cuts one tag at a time off a movie's byte stream and tells which kind of character a tag
 * defines. Bodies are views, not copies, so a tag must not outlive the movie's bytes.
 */
#include "platform/movie/swf/Tag.h"

namespace melvix::platform::swf {

std::optional<Tag> Tag::read(BitReader& in) {
    constexpr int LENGTH_BITS = 6;
    // The low 6 bits of the head hold the length, the rest the code: 0x0093 is code 2 with 19
    // bytes. A length of 63 means that the real one follows in 32 bits.
    constexpr uint32_t LONG_LENGTH = (1 << LENGTH_BITS) - 1;

    const uint16_t head = in.u16();
    const uint32_t length = head & LONG_LENGTH;
    const Tag tag{TagCode(head >> LENGTH_BITS), in.view(length == LONG_LENGTH ? in.u32() : length)};
    return in.ok() ? std::optional(tag) : std::nullopt;
}

CharacterKind Tag::kind() const {
    using enum TagCode;
    switch (code) {
        case DefineShape:
        case DefineShape2:
        case DefineShape3:
        case DefineShape4: return CharacterKind::Shape;
        case DefineMorphShape:
        case DefineMorphShape2: return CharacterKind::Morph;
        case DefineText:
        case DefineText2: return CharacterKind::StaticText;
        case DefineEditText: return CharacterKind::EditText;
        case DefineSprite: return CharacterKind::Sprite;
        case DefineButton:
        case DefineButton2: return CharacterKind::Button;
        case DefineBits:
        case DefineBitsJpeg2:
        case DefineBitsJpeg3:
        case DefineBitsJpeg4:
        case DefineBitsLossless:
        case DefineBitsLossless2: return CharacterKind::Bitmap;
        case DefineFont:
        case DefineFont2:
        case DefineFont3: return CharacterKind::Font;
        default: return CharacterKind::None;
    }
}

}  // namespace melvix::platform::swf
