#pragma once

#include <optional>

#include "platform/media/CameraDevice.h"
#include "platform/media/CaptureEvent.h"
#include "platform/media/PictureSource.h"

namespace melvix::platform {

class VideoEncoder;

/// A camera and how its pictures are sent. It runs only while a `Video` shows it or a stream publishes it.
class Camera : public PictureSource {
public:
    /// The camera at `index`, or the system's default for -1; null when there is none.
    static Ref<Camera> get(int index = -1);
    /// Lets a test stand in for the system's devices; an empty function brings them back.
    static void setDeviceSource(std::function<std::unique_ptr<CameraDevice>(int index)> source);

    explicit Camera(std::unique_ptr<CameraDevice> device);
    ~Camera() override;

    /// Takes the nearest mode that the device has, which the getters then give.
    void setMode(int width, int height, double fps);
    int width() const { return _mode.size.width(); }
    int height() const { return _mode.size.height(); }
    double fps() const { return _mode.fps; }

    /// `bandwidth` in bytes a second, kept by leaving pictures out; 0 is no limit. `quality` from 1 to 100.
    void setQuality(int bandwidth, int quality);
    int bandwidth() const { return _bandwidth; }
    int quality() const { return _quality; }

    /// Whether the local picture is the compressed one that is sent.
    bool loopback() const { return _loopback; }
    void setLoopback(bool loopback) { _loopback = loopback; }

    QImage picture() override { return _picture; }
    QSize pictureSize() const override { return _picture.size(); }

    /// For streams: `CaptureEvent::CAPTURED` is sent while there are publishers.
    void addPublisher();
    void removePublisher();
    void requestKeyFrame() { _keyFrameWanted = true; }

protected:
    void viewersChanged() override { updateDevice(); }

private:
    void updateDevice();
    void capture(const QImage& picture);
    void encode(const QImage& picture);
    void show(const QImage& picture);

    std::unique_ptr<CameraDevice> _device;
    Ref<VideoEncoder> _encoder;
    CameraMode _mode;
    std::optional<CameraMode> _runningMode;
    QImage _picture;
    double _nextMoment = 0;  ///< before which no picture is encoded
    int _bandwidth = 0;
    int _quality = 80;
    int _publishers = 0;
    bool _loopback = false;
    bool _encoding = false;
    bool _keyFrameWanted = false;
};

}  // namespace melvix::platform
