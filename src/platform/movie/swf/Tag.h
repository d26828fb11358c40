#pragma once

#include <optional>

#include "platform/movie/swf/BitReader.h"

namespace melvix::platform::swf {

/// The tags that are understood. All others, scripts among them, are stepped over.
enum class TagCode : uint16_t {
    End = 0,
    ShowFrame = 1,
    DefineShape = 2,
    PlaceObject = 4,
    RemoveObject = 5,
    DefineBits = 6,
    DefineButton = 7,
    JpegTables = 8,
    SetBackgroundColor = 9,
    DefineFont = 10,
    DefineText = 11,
    DefineFontInfo = 13,
    DefineBitsLossless = 20,
    DefineBitsJpeg2 = 21,
    DefineShape2 = 22,
    PlaceObject2 = 26,
    RemoveObject2 = 28,
    DefineShape3 = 32,
    DefineText2 = 33,
    DefineButton2 = 34,
    DefineBitsJpeg3 = 35,
    DefineBitsLossless2 = 36,
    DefineEditText = 37,
    DefineSprite = 39,
    DefineMorphShape = 46,
    DefineFont2 = 48,
    DefineFontInfo2 = 62,
    PlaceObject3 = 70,
    DefineFont3 = 75,
    DefineShape4 = 83,
    DefineMorphShape2 = 84,
    DefineBitsJpeg4 = 90,
};

/// What a defining tag defines.
enum class CharacterKind { None, Shape, Morph, StaticText, EditText, Sprite, Button, Bitmap, Font };

using CharacterId = uint16_t;

struct Tag {
    TagCode code = TagCode::End;
    QByteArrayView body;  ///< points into the movie

    /// Nothing when the data ends before the tag does.
    static std::optional<Tag> read(BitReader& in);

    CharacterKind kind() const;
};

}  // namespace melvix::platform::swf
