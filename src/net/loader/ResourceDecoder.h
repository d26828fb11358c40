#pragma once

#include "net/loader/Resource.h"

namespace melvix::platform {
class ContentLoader;
}  // namespace melvix::platform

namespace melvix::net {

/// Whether a body of this type is a picture or a movie, and so is decoded in the background.
bool isContentType(const QString& type);

/// Makes the resource of `type` from a body: later for a content type, else before it returns. A movie asked for as a
/// bitmap is nothing; a body that cannot be decoded is a failure.
/// What a content loader has made of a body, as the resource of `type`; the loader is emptied.
Resource takeContent(ContentLoader& loader, const QString& type);

void decodeResource(const Object* owner, const QByteArray& body, const QString& type,
                    std::function<void(Result<Resource>)> done);

}  // namespace melvix::net
