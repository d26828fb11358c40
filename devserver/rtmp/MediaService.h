#pragma once

#include <QVariant>

#include <optional>

#include "platform/core/Basics.h"

namespace melvix::devserver {

class Peer;

/// The application of the media server: what it does beyond streams. A `Peer` may be kept from `connected` until
/// `disconnected`, which never comes within a call to the server.
class MediaService {
public:
    virtual ~MediaService() = default;

    /// The peer has been told of its success, and may be called.
    virtual void connected(Peer&) {}
    virtual void disconnected(Peer&) {}
    /// A remote call. Gives its result (which may be null), or nothing when there is no such method.
    virtual std::optional<QVariant> called(Peer& peer, const QString& method, const QVariantList& arguments) = 0;
};

}  // namespace melvix::devserver
