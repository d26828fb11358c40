#pragma once

#include <span>

#include "platform/media/CaptureEvent.h"

namespace melvix::platform {

class MicrophoneDevice;
class VoiceProcessor;

enum class SoundCodec { Nellymoser, Speex, Pcma, Pcmu };

/// A microphone and how its sound is sent. It records only while a stream publishes it; settings hold at once.
class Microphone : public EventDispatcher {
public:
    struct Settings {
        SoundCodec codec = SoundCodec::Nellymoser;
        int rate = 8;  ///< Nellymoser's, in kHz: the nearest of 8, 11, 16, 22 and 44. The others have their own.
        int encodeQuality = 6;  ///< Speex's, from 0 to 10
        int framesPerPacket = 2;
        double gain = 50;  ///< from 0 to 100; 50 leaves the sound as it is
        bool echoSuppression = false;
        int noiseSuppressionLevel = 0;  ///< the most that noise is lowered, in negative decibels; 0 is off
        double silenceLevel = 0;        ///< from 0 to 100: nothing is sent while the sound stays below it
        int silenceTimeoutMs = 2000;    ///< ... for longer than this
        double volume = 1;              ///< for playing it locally, which nothing does

        bool operator==(const Settings&) const = default;
    };

    /// The microphone at `index`, or null when there is none; or for -1 the system's default, which is always there.
    static Ref<Microphone> get(int index = -1);
    /// Lets a test stand in for the system's devices; an empty function brings them back.
    static void setDeviceSource(std::function<std::unique_ptr<MicrophoneDevice>(int index)> source);

    explicit Microphone(std::unique_ptr<MicrophoneDevice> device);
    ~Microphone() override;

    const Settings& settings() const { return _settings; }
    void setSettings(const Settings& settings);

    /// For streams: `CaptureEvent::CAPTURED` is sent while there are publishers.
    void addPublisher();
    void removePublisher();

private:
    void process(std::span<const int16_t> samples);

    std::unique_ptr<MicrophoneDevice> _device;
    std::unique_ptr<VoiceProcessor> _processor;
    Settings _settings;
    int _publishers = 0;
};

}  // namespace melvix::platform
