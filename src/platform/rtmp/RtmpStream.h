#pragma once

#include "platform/rtmp/RtmpClient.h"

namespace melvix::platform {

/// A message stream on the server, for as long as this object exists. Always made by `make`.
class RtmpStream : public Object {
public:
    struct Handlers {
        Action opened;  ///< nothing can be sent before
        std::function<void(const QVariantMap& info)> status;
        /// Media, data and control messages. May be empty.
        std::function<void(const RtmpMessage&)> message;
    };

    RtmpStream(Ref<RtmpClient> client, Handlers handlers)
        : _client(std::move(client)), _handlers(std::move(handlers)) {}
    ~RtmpStream() override;

    bool isOpen() const { return session() != nullptr; }
    void command(const QString& name, const QVariantList& arguments);
    /// Tells the server how far ahead it may send.
    void setBufferLength(uint32_t milliseconds);
    void sendMedia(RtmpMessage message);
    /// Media of the whole connection that waits for the network.
    qsizetype backlogBytes() const { return session() ? session()->queuedBytes() : 0; }

protected:
    void created() override;

private:
    RtmpSession* session() const { return _id ? _client->session() : nullptr; }
    void open(uint32_t id);
    void receive(const RtmpMessage& message);

    Ref<RtmpClient> _client;
    Handlers _handlers;
    uint32_t _id = 0;
};

}  // namespace melvix::platform
