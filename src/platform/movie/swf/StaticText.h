#pragma once

#include "platform/movie/swf/Drawing.h"
#include "platform/movie/swf/MovieFile.h"

namespace melvix::platform::swf {

/// The glyphs of a text whose layout was fixed when the movie was made.
Drawing readStaticText(const Tag& tag, const MovieFile& file);

}  // namespace melvix::platform::swf
