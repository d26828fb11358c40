#pragma once

#include "platform/display/text/RichText.h"
#include "platform/movie/swf/Drawing.h"
#include "platform/movie/swf/MovieFile.h"

namespace melvix::platform::swf {

/// A text field of a movie, with its initial text.
struct EditText {
    QRectF bounds;
    RichText text;
    CharacterId font = 0;
    int alpha = 255;
    double leftMargin = 0;
    double rightMargin = 0;
    double indent = 0;
    double leading = 0;
    bool wordWrap = false;
    bool autoSize = false;
    bool border = false;
    bool usesOutlines = false;

    static EditText read(const Tag& tag, const MovieFile& file);

    /// The white box with its black line, when the field has one.
    Drawing drawBox() const;
    /// Box and text in the movie's own fonts. Nothing when the field asks for a font of the device, or when glyphs
    /// are missing.
    std::optional<Drawing> drawEmbedded(const MovieFile& file) const;
};

}  // namespace melvix::platform::swf
