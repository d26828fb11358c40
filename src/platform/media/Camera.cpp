/*
 * Runs a camera device on demand and sends its pictures two ways: directly to the viewers, and
 * through a background encoder to the publishers. Changes of mode, viewers and publishers all end
 * in `updateDevice`, which compares what is wanted with what runs. One picture is encoded at a
 * time; those that come meanwhile are not encoded. In loopback the viewers get the picture decoded
 * from the encoded message instead.
 */
#include "platform/media/Camera.h"

#include "platform/core/Background.h"
#include "platform/core/Clock.h"
#include "platform/media/codec/VideoEncoder.h"

namespace melvix::platform {
namespace {

constexpr CameraMode FIRST_MODE{{320, 240}, 15};

std::function<std::unique_ptr<CameraDevice>(int)> deviceSource;

/// Size counts before rate.
CameraMode nearestMode(const std::vector<CameraMode>& modes, const CameraMode& wanted) {
    if (modes.empty()) return wanted;
    const CameraMode nearest = std::ranges::min(modes, {}, [&](const CameraMode& mode) {
        // With 320x240 at 15 wanted, 640x480 at 30 misses by (560, 0) and 320x240 at 10 by (0, 5),
        // so the second wins. A higher rate is no miss, as it is lowered to the wanted one below.
        const QSizeF miss = QSizeF(mode.size) - wanted.size;
        return std::pair(std::abs(miss.width()) + std::abs(miss.height()), std::max(0.0, wanted.fps - mode.fps));
    });
    return {nearest.size, std::min(nearest.fps, wanted.fps)};
}

}  // namespace

Ref<Camera> Camera::get(int index) {
    auto device = deviceSource ? deviceSource(index) : CameraDevice::open(index);
    return device ? make<Camera>(std::move(device)) : nullptr;
}

void Camera::setDeviceSource(std::function<std::unique_ptr<CameraDevice>(int)> source) {
    deviceSource = std::move(source);
}

Camera::Camera(std::unique_ptr<CameraDevice> device)
    : _device(std::move(device)), _encoder(make<VideoEncoder>()), _mode(nearestMode(_device->modes(), FIRST_MODE)) {}

Camera::~Camera() = default;

void Camera::setMode(int width, int height, double fps) {
    _mode = nearestMode(_device->modes(), {{width, height}, fps > 0 ? fps : FIRST_MODE.fps});
    updateDevice();
}

void Camera::setQuality(int bandwidth, int quality) {
    _bandwidth = std::max(0, bandwidth);
    _quality = std::clamp(quality, 1, 100);
}

void Camera::addPublisher() {
    ++_publishers;
    // A stream that joins has none of the earlier pictures, so the next encoded one must stand on
    // its own.
    requestKeyFrame();
    updateDevice();
}

void Camera::removePublisher() {
    --_publishers;
    updateDevice();
}

void Camera::updateDevice() {
    const auto wanted = hasViewers() || _publishers > 0 ? std::optional(_mode) : std::nullopt;
    if (wanted == _runningMode) return;
    // The exchange gives the mode that ran before, so a change of mode stops the device before it
    // starts anew, and a first start stops nothing.
    if (std::exchange(_runningMode, wanted)) _device->stop();
    _picture = {};
    if (wanted) _device->start(_mode, guard([this](const QImage& picture) { capture(picture); }));
}

void Camera::capture(const QImage& picture) {
    if (picture.isNull()) return;
    if ((_loopback || _publishers > 0) && !_encoding && Clock::seconds() >= _nextMoment) encode(picture);
    if (!_loopback) show(picture);
}

void Camera::encode(const QImage& picture) {
    // The work takes copies of all it needs, because the members may change while it runs. The key
    // frame wish is cleared now, so one that arrives during the encoding counts for the next
    // picture.
    const auto work = [encoder = _encoder, picture, quality = _quality,
                       keyFrame = std::exchange(_keyFrameWanted, false), loopback = _loopback] {
        const RtmpMessage message = encoder->encode(picture, quality, keyFrame);
        return std::pair(message, loopback ? encoder->decode(message) : QImage());
    };
    _encoding = true;
    computeInBackground(this, work, [this, moment = Clock::seconds()](const std::pair<RtmpMessage, QImage>& outcome) {
        const auto& [message, seen] = outcome;
        // Pictures come unevenly, so the next may be a little early.
        constexpr double earliestShare = 0.75;
        // Seconds that this message uses up: 5000 bytes at 20000 a second take 0.25. At 15
        // pictures a second the rate alone asks for 0.05, so the next picture waits 0.25, counted
        // from the start of this encoding.
        const double byBandwidth = _bandwidth > 0 ? double(message.payload.size()) / _bandwidth : 0;
        _nextMoment = moment + std::max(_mode.fps > 0 ? earliestShare / _mode.fps : 0, byBandwidth);
        _encoding = false;
        if (!message.payload.isEmpty()) dispatchEvent(CaptureEvent(message, moment));
        if (!seen.isNull()) show(seen);
    });
}

void Camera::show(const QImage& picture) {
    if (!hasViewers()) return;
    _picture = picture;
    dispatch(PICTURE);
}

}  // namespace melvix::platform
