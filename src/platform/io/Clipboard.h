#pragma once

#include <QVariant>

#include <vector>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// The system's clipboard.
class Clipboard {
public:
    /// The data of `Bitmap` is a `QImage`, that of `RichText` the bytes of RTF, that of the others a text.
    enum class Format { Bitmap, Html, Text, Url, RichText };

    static std::vector<Format> formats();
    /// Null when the clipboard has nothing in that format.
    static QVariant data(Format format);
    /// Adds to what this application put there, and replaces what another did. False for data of the wrong kind.
    static bool setData(Format format, const QVariant& data);
    static void clear();
};

}  // namespace melvix::platform
