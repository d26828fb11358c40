#pragma once

#include "net/loader/Resource.h"
#include "platform/io/Fetch.h"
#include "platform/movie/ContentInfo.h"

namespace melvix::net {

/// Holds the fetch of a body to what its type may take. A text is a small file. A picture or a movie is refused as
/// soon as its first bytes show that it is neither, or that it is a movie where a bitmap was asked for, which would
/// come to nothing; it is then held to what a file of its kind may have. Copies share what the first bytes showed.
class BodyLimit {
public:
    explicit BodyLimit(QString type);

    FetchOptions options() const;
    /// Whether the fetch was refused because the body is no content that can be decoded.
    bool refusedAsForeign() const { return *_seen == ContentType::Unknown; }
    /// Whether the fetch was refused because the body is a movie, asked for as a bitmap.
    bool refusedAsMovie() const { return *_seen == ContentType::Movie && _type == ResourceTypes::TYPE_BITMAP; }

private:
    QString _type;
    std::shared_ptr<std::optional<ContentType>> _seen = std::make_shared<std::optional<ContentType>>();
};

}  // namespace melvix::net
