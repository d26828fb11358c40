#pragma once

#include "net/loader/Resource.h"

namespace melvix::net {

/// Whether a body of this type is a picture or a movie, and so is decoded in the background.
bool isContentType(const QString& type);

/// Makes the resource of `type` from a body: later for a content type, else before it returns. A movie asked for as a
/// bitmap is nothing; a body that cannot be decoded is a failure.
void decodeResource(const Object* owner, const QByteArray& body, const QString& type,
                    std::function<void(Result<Resource>)> done);

}  // namespace melvix::net
