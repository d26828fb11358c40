#pragma once

#include <span>

#include "platform/media/audio/StereoFrame.h"

namespace melvix::platform {

/// The hardware behind a `Microphone`.
class MicrophoneDevice {
public:
    /// The system's microphone at `index`, or null when there is none; or for -1 its default, which hears once a sound
    /// server answers.
    static std::unique_ptr<MicrophoneDevice> open(int index);

    virtual ~MicrophoneDevice() = default;

    /// `deliver` runs on the event thread, with mono samples at `MIX_RATE`.
    virtual void start(std::function<void(std::span<const int16_t>)> deliver) = 0;
    virtual void stop() = 0;
};

}  // namespace melvix::platform
