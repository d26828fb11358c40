/*
 * Passes a publisher's messages on to the listeners and remembers what a late one needs to begin
 * decoding. `send` updates that memory before relaying, and `join` replays it, headers first and
 * then pictures. Any change of publishing empties it, so nothing of one stream is replayed in the
 * next.
 */
#include "devserver/rtmp/LiveChannel.h"

#include "platform/core/Limits.h"
#include "platform/rtmp/wire/FlvTags.h"
#include "platform/rtmp/wire/RtmpCommand.h"

namespace melvix::devserver {
namespace {

/// Sound that has gone on for this long without a picture means that the camera is off.
constexpr int32_t STALE_PICTURE_MS = 2000;

bool isMetadata(const RtmpMessage& message) {
    const auto data = message.isData() ? RtmpCommand::parse(message) : std::nullopt;
    return data && data->name == "onMetaData";
}

}  // namespace

void LiveChannel::join(Listener* listener) {
    _listeners.push_back(listener);
    for (auto header = _headers.rbegin(); header != _headers.rend(); ++header) listener->relay(header->second);
    for (const RtmpMessage& picture : _pictures) listener->relay(picture);
}

void LiveChannel::setPublishing(bool publishing) {
    _publishing = publishing;
    _headers.clear();
    forgetPictures();
    for (Listener* listener : _listeners) listener->publishingChanged(publishing);
}

void LiveChannel::send(const RtmpMessage& message) {
    remember(message);
    for (Listener* listener : _listeners) listener->relay(message);
}

void LiveChannel::remember(const RtmpMessage& message) {
    if (flv::isCodecHeader(message) || isMetadata(message)) {
        _headers[message.type] = message;
        return;
    }

    const bool isKeyFrame = flv::isKeyFrame(message);
    // The signed difference makes a slightly older timestamp negative rather than huge: 5 after 10
    // is -5, which is not stale.
    const bool stale = !_pictures.empty() && int32_t(message.timestamp - _pictures.back().timestamp) > STALE_PICTURE_MS;
    if (isKeyFrame || stale || _pictureBytes > limits::MAX_UNDECODED_VIDEO_BYTES) forgetPictures();
    // Other pictures build on a key frame, so they are kept only while one is at the head of the
    // list. After forgetting, nothing is added until the next key frame.
    if (isKeyFrame || (message.type == RtmpMessage::Type::Video && !_pictures.empty())) {
        _pictures.push_back(message);
        _pictureBytes += message.payload.size();
    }
}

void LiveChannel::forgetPictures() {
    _pictures.clear();
    _pictureBytes = 0;
}

}  // namespace melvix::devserver
