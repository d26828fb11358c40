#pragma once

#include <QByteArray>

#include "platform/core/Limits.h"
#include "platform/core/Result.h"

namespace melvix::platform {

enum class DeflateFraming { Zlib, Raw };

/// What could be inflated, and why it stopped.
struct Inflated {
    enum class End { Complete, Damaged, TooLarge };

    QByteArray bytes;
    End end = End::Damaged;
    qsizetype consumed = 0;  ///< input bytes used
};

/// For readers that make use of a partial result. It never gives, or allocates, much more than `maxBytes`.
Inflated inflateUpTo(QByteArrayView input, qsizetype maxBytes, DeflateFraming framing = DeflateFraming::Zlib);

/// Fails for a damaged or cut stream, and for one that holds more than `maxBytes`.
Result<QByteArray> zlibUncompress(QByteArrayView input, qsizetype maxBytes = limits::MAX_INFLATED_BYTES);
QByteArray zlibCompress(QByteArrayView input);

}  // namespace melvix::platform
