#pragma once

#include "platform/movie/swf/Drawing.h"

/// Readers of the tags that hold edges. Of a damaged tag they give what comes before the damage.
namespace melvix::platform::swf {

Drawing readShape(const Tag& tag);
/// The morph between its start (`ratio` 0) and its end (1).
Drawing readMorph(const Tag& tag, double ratio);
QPainterPath readGlyph(QByteArrayView bytes);

}  // namespace melvix::platform::swf
