/*
 * Implements the camera device with Qt Multimedia. A capture session joins the camera to a video
 * sink, and each frame that the sink receives is turned into an image for the callback given to
 * `start`. Without a callback, frames are dropped unconverted.
 */
#include "platform/media/CameraDevice.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QVideoFrame>
#include <QVideoSink>

#include "platform/core/UncaughtErrors.h"
#include "platform/media/audio/Devices.h"

namespace melvix::platform {
namespace {

CameraMode modeOf(const QCameraFormat& format) {
    return {format.resolution(), format.maxFrameRate()};
}

class SystemCamera : public CameraDevice {
public:
    explicit SystemCamera(const QCameraDevice& device) : _camera(device) {
        _session.setCamera(&_camera);
        _session.setVideoSink(&_sink);
        QObject::connect(&_sink, &QVideoSink::videoFrameChanged, &_sink, [this](const QVideoFrame& frame) {
            // The callback is copied because it may lead to `stop`, which empties `_deliver` while
            // the call is still running.
            if (const auto deliver = _deliver) runProtected([&] { deliver(frame.toImage()); });
        });
    }

    std::vector<CameraMode> modes() const override {
        std::vector<CameraMode> modes;
        for (const QCameraFormat& format : _camera.cameraDevice().videoFormats()) modes.push_back(modeOf(format));
        return modes;
    }

    void start(const CameraMode& mode, std::function<void(const QImage&)> deliver) override {
        const auto formats = _camera.cameraDevice().videoFormats();
        // The wanted rate may be below the format's highest, as when 15 is asked of a format that
        // allows 30, so an equal rate is not required. If nothing fits, the camera keeps its
        // current format.
        const auto fitting = std::ranges::find_if(formats, [&](const QCameraFormat& format) {
            return format.resolution() == mode.size && format.maxFrameRate() >= mode.fps;
        });
        if (fitting != formats.end()) _camera.setCameraFormat(*fitting);
        _deliver = std::move(deliver);
        _camera.start();
    }

    void stop() override {
        _deliver = {};
        _camera.stop();
    }

private:
    std::function<void(const QImage&)> _deliver;
    QCamera _camera;
    QVideoSink _sink;
    // Declared last, so that it is destroyed before the camera and the sink it refers to.
    QMediaCaptureSession _session;
};

}  // namespace

std::unique_ptr<CameraDevice> CameraDevice::open(int index) {
    prepareDevices();
    const QCameraDevice device =
        index < 0 ? QMediaDevices::defaultVideoInput() : QMediaDevices::videoInputs().value(index);
    // An index past the end of the list gives a null device, and so a null result.
    return device.isNull() ? nullptr : std::make_unique<SystemCamera>(device);
}

}  // namespace melvix::platform
