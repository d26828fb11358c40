#pragma once

#include <QRect>

#include <optional>

#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"

namespace melvix::net {

struct CaptureParameters {
    static constexpr QRect DEFAULT_PIXEL{0, 0, 800, 600};

    int cameraIndex = -1;  ///< -1 is the system's default, here and for the microphone
    std::optional<QRect> cameraPixel = DEFAULT_PIXEL;
    int microIndex = -1;
    int microMax = 0;      ///< anything but 0 turns the gain all the way up
    int microVolume = 80;  ///< per cent
    int microRate = 44;    ///< the microphone's rate, which also chooses the codec
    int cameraRate = 90;   ///< both the picture quality and the frame rate asked for
};

/// The camera and the microphone of a connection, each taken on first use and set up from `parameters`.
class CaptureDevices {
public:
    static inline CaptureParameters parameters;

    /// Sets `microRate` for "Nellymoser", "Speex", "PCMA" or "PCMU", in any case; other names change nothing.
    static void codec(const QString& key);

    /// Null when there is no such device, and after `releaseDevices`.
    Ref<Camera> camera();
    void setCamera(Ref<Camera> camera);
    /// Applies the settings each time.
    Ref<Microphone> microhone();
    void setMicrophone(Ref<Microphone> microphone);

protected:
    void releaseDevices();

private:
    Ref<Camera> _camera;
    Ref<Microphone> _microphone;
    bool _released = false;
};

}  // namespace melvix::net
