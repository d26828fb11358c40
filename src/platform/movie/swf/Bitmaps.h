#pragma once

#include <QImage>

#include "platform/movie/swf/Tag.h"

namespace melvix::platform::swf {

/// The pixels of any tag that defines a bitmap; null when they are damaged or too many. With `halvings`, a picture
/// is decoded with each side halved that many times, rounded up, as it is shown at less than half its size.
QImage readBitmap(const Tag& tag, QByteArrayView jpegTables, int halvings = 0);
/// The size of a bitmap before any halving, read from its header; empty when it is damaged or too large.
QSize sizeOfBitmap(const Tag& tag, QByteArrayView jpegTables);
/// The size of `size` halved `halvings` times, each side rounded up.
QSize halved(QSize size, int halvings);

}  // namespace melvix::platform::swf
