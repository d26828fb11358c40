/*
 * Sends what a microphone and a camera capture into an RTMP stream, once the server reports the
 * start of publishing. `attach` stores the wanted devices, and `useDevices` brings the running
 * ones into line with them. Captured messages then reach `send`, which drops them or gives them
 * their timestamps.
 */
#include "platform/media/capture/Publisher.h"

#include "platform/core/Clock.h"
#include "platform/core/Numbers.h"
#include "platform/rtmp/NetStatusEvent.h"
#include "platform/rtmp/wire/FlvTags.h"

namespace melvix::platform {
namespace {

constexpr qsizetype PICTURE_BACKLOG_BYTES = 64 * 1024;
constexpr qsizetype SOUND_BACKLOG_BYTES = 512 * 1024;

}  // namespace

Publisher::Publisher(Ref<RtmpClient> client, const QString& name, const QString& type, RtmpClient::Reporter report) {
    const auto opened = [=, this] { _stream->command("publish", {name, type}); };
    const auto status = [this, report = std::move(report)](const QVariantMap& info) {
        // Only the first start sets the zero of the timestamps, so a repeated one does not shift
        // them.
        if (!_start && info.value("code").toString() == NetStatusEvent::PUBLISH_START) {
            _start = Clock::seconds();
            useDevices(true);
        }
        report(info);
    };
    _stream = make<RtmpStream>(std::move(client), RtmpStream::Handlers{opened, status});
}

Publisher::~Publisher() {
    useDevices(false);
}

void Publisher::attach(Ref<Microphone> microphone, Ref<Camera> camera) {
    _microphone = std::move(microphone);
    _camera = std::move(camera);
    useDevices(_start.has_value());
}

template <class Device>
void Publisher::swapDevice(Ref<Device>& running, const Ref<Device>& wanted) {
    if (running == wanted) return;
    if (running) {
        running->off(this);
        running->removePublisher();
    }
    running = wanted;
    if (running) {
        running->on(CaptureEvent::CAPTURED, this, &Publisher::send);
        running->addPublisher();
    }
}

void Publisher::useDevices(bool use) {
    // Another camera's pictures do not build on those sent before, so a key frame must come first.
    // The comparison has to precede the swap, which may make the two equal.
    _needsKeyFrame |= _runningCamera != _camera;
    swapDevice(_runningMicrophone, use ? _microphone : nullptr);
    swapDevice(_runningCamera, use ? _camera : nullptr);
}

void Publisher::send(const CaptureEvent& captured) {
    // Nobody must be recorded for a connection that has gone.
    if (!_stream->isOpen()) return callLater(this, [this] { useDevices(false); });

    RtmpMessage message = captured.message;
    const bool isVideo = message.type == RtmpMessage::Type::Video;
    if (isVideo ? !admitPicture(message) : _stream->backlogBytes() > SOUND_BACKLOG_BYTES) return;

    uint32_t& last = isVideo ? _lastPicture : _lastSound;
    // Times never go back within a track: 12.5 s with a start at 10 s gives 2500, and a following
    // 2480 is sent as 2500.
    last = message.timestamp = std::max(last, toUint32(std::max(0.0, captured.moment - *_start) * 1000));
    _stream->sendMedia(std::move(message));
}

bool Publisher::admitPicture(const RtmpMessage& picture) {
    const bool congested = _stream->backlogBytes() > PICTURE_BACKLOG_BYTES;
    // Congestion sets the flag, and after it only a key frame clears it, since the pictures
    // between may refer to ones left out.
    _needsKeyFrame = congested || (_needsKeyFrame && !flv::isKeyFrame(picture));
    if (_needsKeyFrame && !congested) _runningCamera->requestKeyFrame();
    return !_needsKeyFrame;
}

}  // namespace melvix::platform
