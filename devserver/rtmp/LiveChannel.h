#pragma once

#include <map>
#include <vector>

#include "platform/rtmp/wire/RtmpMessage.h"

namespace melvix::devserver {

/// One name under which a publisher's stream is relayed. Listeners may come before it, and stay after it.
class LiveChannel {
public:
    /// None of these may join or leave.
    class Listener {
    public:
        virtual void relay(const RtmpMessage& message) = 0;
        virtual void publishingChanged(bool publishing) = 0;

    protected:
        ~Listener() = default;
    };

    /// A late joiner gets the metadata, the codec headers and the pictures since the last key frame.
    void join(Listener* listener);
    void leave(Listener* listener) { std::erase(_listeners, listener); }
    size_t listenerCount() const { return _listeners.size(); }

    bool publishing() const { return _publishing; }
    void setPublishing(bool publishing);
    void send(const RtmpMessage& message);

private:
    void remember(const RtmpMessage& message);
    void forgetPictures();

    std::vector<Listener*> _listeners;
    std::map<RtmpMessage::Type, RtmpMessage> _headers;
    std::vector<RtmpMessage> _pictures;
    qsizetype _pictureBytes = 0;
    bool _publishing = false;
};

}  // namespace melvix::devserver
