#pragma once

#include <QString>

namespace melvix::net {

/// Hears the status reports of a media-server connection and of its streams.
class IServerDecorder {
public:
    virtual ~IServerDecorder() = default;

    virtual void netStatus(const QString& code) = 0;
};

}  // namespace melvix::net
