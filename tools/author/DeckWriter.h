#pragma once

#include <QByteArrayList>

namespace melvix::author {

/// A slide deck of the container form. Each page is a picture or a movie.
QByteArray packDeck(const QByteArrayList& pages);
/// The legacy .lzma format, with the size stated.
QByteArray compressLzma(const QByteArray& bytes);

}  // namespace melvix::author
