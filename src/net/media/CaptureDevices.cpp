/*
 * Takes the camera and microphone on first use and sets them up from the shared `parameters`. The
 * camera is configured once, when it is set, while the microphone gets fresh settings at each
 * request. After release, both getters return null for good.
 */
#include "net/media/CaptureDevices.h"

namespace melvix::net {
namespace {

struct VoiceCodec {
    const char* name;
    SoundCodec codec;
    int rate;         ///< what choosing it by name sets
    int highestRate;  ///< that still chooses it
};

// Must stay sorted by `highestRate`, since the first row that fits wins: 44 gives Nellymoser, 45
// to 65 Speex, 66 to 87 Pcma, 88 and up Pcmu. The INT_MAX row makes the search succeed for every
// int, so its result is dereferenced unchecked. Each `rate` lies within its own row's band, so a
// codec chosen by name is found again by rate.
constexpr VoiceCodec VOICE_CODECS[]{{"Nellymoser", SoundCodec::Nellymoser, 44, 44},
                                    {"Speex", SoundCodec::Speex, 48, 65},
                                    {"PCMA", SoundCodec::Pcma, 66, 87},
                                    {"PCMU", SoundCodec::Pcmu, 88, INT_MAX}};

Microphone::Settings microphoneSettings(const CaptureParameters& parameters) {
    const auto fits = [&](const VoiceCodec& voice) { return parameters.microRate <= voice.highestRate; };
    return {.codec = std::ranges::find_if(VOICE_CODECS, fits)->codec,
            .rate = parameters.microRate,
            .encodeQuality = 8,
            .framesPerPacket = 2,
            .gain = parameters.microMax != 0 ? 100.0 : 70.0,
            .echoSuppression = true,
            .noiseSuppressionLevel = 0,
            .silenceLevel = 0,
            .silenceTimeoutMs = 500,
            .volume = parameters.microVolume / 100.0};
}

}  // namespace

void CaptureDevices::codec(const QString& key) {
    for (const VoiceCodec& voice : VOICE_CODECS) {
        if (key.compare(voice.name, Qt::CaseInsensitive) == 0) parameters.microRate = voice.rate;
    }
}

Ref<Camera> CaptureDevices::camera() {
    // Later changes to `parameters` do not reach a camera already held.
    if (!_camera && !_released) setCamera(Camera::get(parameters.cameraIndex));
    return _camera;
}

void CaptureDevices::setCamera(Ref<Camera> camera) {
    if (_released) return;
    // Setting null lets go of the camera, and the next `camera()` takes one by index again.
    _camera = std::move(camera);
    if (!_camera) return;
    const QRect pixel = parameters.cameraPixel.value_or(CaptureParameters::DEFAULT_PIXEL);
    _camera->setLoopback(true);
    _camera->setQuality(0, parameters.cameraRate);
    _camera->setMode(pixel.width(), pixel.height(), parameters.cameraRate);
}

Ref<Microphone> CaptureDevices::microhone() {
    if (!_microphone && !_released) _microphone = Microphone::get(parameters.microIndex);
    if (_microphone) _microphone->setSettings(microphoneSettings(parameters));
    return _microphone;
}

void CaptureDevices::setMicrophone(Ref<Microphone> microphone) {
    if (!_released) _microphone = std::move(microphone);
}

void CaptureDevices::releaseDevices() {
    _released = true;
    _camera.reset();
    _microphone.reset();
}

}  // namespace melvix::net
