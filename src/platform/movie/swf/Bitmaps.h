#pragma once

#include <QImage>

#include "platform/movie/swf/Tag.h"

namespace melvix::platform::swf {

/// The pixels of any tag that defines a bitmap; null when they are damaged or too many.
QImage readBitmap(const Tag& tag, QByteArrayView jpegTables);

}  // namespace melvix::platform::swf
