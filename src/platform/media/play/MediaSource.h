#pragma once

#include <QVariant>

#include <optional>

#include "platform/core/Object.h"
#include "platform/media/codec/MediaPacket.h"

namespace melvix::platform {

/// Where the packets of a stream or a sound come from.
class MediaSource : public Object {
public:
    /// They may run within any call to the source, so they only take note.
    struct Handlers {
        Action arrived;  ///< there is more to take, or the source has become complete
        std::function<void(const QVariantMap& info)> status;
        std::function<void(const QString& method, const QVariantList& arguments)> data;
    };

    void setHandlers(Handlers handlers) { _handlers = std::move(handlers); }

    /// In the order of arrival. After a seek the first ones may lie before its target.
    virtual std::optional<MediaPacket> next() = 0;
    /// The time of the latest packet that has arrived since the last seek; negative while there is none.
    virtual double newestTime() const = 0;
    /// Nothing will arrive beyond what has.
    virtual bool complete() const = 0;
    /// 0 when not known.
    virtual double duration() const = 0;
    virtual bool live() const { return false; }

    virtual void seek(double seconds) = 0;
    /// Playing has paused at that time, or, given nothing, goes on.
    virtual void setPausedAt(std::optional<double>) {}

protected:
    const Handlers& handlers() const { return _handlers; }

private:
    Handlers _handlers;
};

}  // namespace melvix::platform
