#pragma once

#include "net/loader/Resource.h"
#include "platform/movie/PictureReader.h"

namespace melvix::platform {
class ContentLoader;
}  // namespace melvix::platform

namespace melvix::net {

/// Whether a body of this type is a picture or a movie, and so is decoded in the background.
bool isContentType(const QString& type);

/// Makes resources of bodies, one at a time, with the one content loader that it keeps.
class ResourceDecoder : public Object {
public:
    using Done = std::function<void(Result<Resource>)>;

    ResourceDecoder();
    ~ResourceDecoder() override;

    /// The outcome comes later for a content type, else before this returns. A movie asked for as a bitmap is
    /// nothing; a body that cannot be decoded is a failure. A new body ends the one before, which then has no outcome.
    /// A picture is decoded no larger than it is `shown`.
    void decode(const QByteArray& body, const QString& type, Done done, const ShownSize& shown = {});

private:
    void end(Result<Resource> outcome);

    Ref<ContentLoader> _loader;
    QString _type;
    Done _done;
};

}  // namespace melvix::net
