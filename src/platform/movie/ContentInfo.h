#pragma once

#include <QByteArray>
#include <QSize>

#include "platform/core/Result.h"

namespace melvix::platform {

enum class ContentType { Unknown, Png, Jpeg, Gif, Movie };

/// What the first bytes of a picture or movie say about it.
struct ContentInfo {
    ContentType type = ContentType::Unknown;
    QSize size{0, 0};  ///< in pixels, as declared: it may be far more than can be decoded

    /// Reads the header and decodes nothing. Fails for other content and for a damaged header.
    static Result<ContentInfo> of(const QByteArray& bytes);
    /// By the signature alone.
    static ContentType typeOf(QByteArrayView bytes);
    /// The most bytes that a file of this type may have: 0 for unknown content.
    static qint64 maxFileBytes(ContentType type);

    bool isPicture() const { return type != ContentType::Unknown && type != ContentType::Movie; }
    /// "image/png", "image/jpeg", "image/gif" or "application/x-swf"; empty for unknown content.
    QString mimeType() const;
};

}  // namespace melvix::platform
