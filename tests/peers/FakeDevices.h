/*
 * Replaces the system's microphone and camera with generated ones for as long as the object lives.
 * Its constructor installs factories, and each device they make keeps a reference back to the
 * public settings here. A running device holds a `Beat`, whose timer produces the sound or
 * pictures and whose lifetime keeps the running counts right.
 */
#pragma once

#include <numbers>

#include "platform/core/Timer.h"
#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"
#include "platform/media/MicrophoneDevice.h"

namespace melvix::test {

/// While it exists the system has a microphone that hears a tone, and a camera that sees one colour. Both run by
/// `Clock`. It must outlive them. Link `melvix::media` to use it.
class FakeDevices {
public:
    FakeDevices() {
        Microphone::setDeviceSource([this](int) { return std::make_unique<ToneMicrophone>(*this); });
        Camera::setDeviceSource([this](int) { return std::make_unique<ColourCamera>(*this); });
    }
    // The installed factories capture `this`, so a copy would not be the object that devices read
    // from.
    FakeDevices(const FakeDevices&) = delete;
    ~FakeDevices() {
        Microphone::setDeviceSource({});
        Camera::setDeviceSource({});
    }

    int hertz = 440;
    double amplitude = 0.25;
    QColor colour = Qt::red;
    std::vector<CameraMode> cameraModes{{{160, 120}, 15}, {{640, 480}, 10}, {{640, 480}, 25}, {{1280, 720}, 30}};

    int runningMicrophones = 0;
    int runningCameras = 0;

private:
    /// Ticks while a device runs, and counts it.
    class Beat : public Object {
    public:
        // `++running` yields the counter itself, so the reference member binds to the caller's
        // variable and the destructor lowers the same one.
        Beat(int& running, double milliseconds, Action tick) : _running(++running), _timer(milliseconds) {
            _timer.on(Timer::TIMER, this, std::move(tick));
            _timer.start();
        }
        ~Beat() override { --_running; }

    private:
        int& _running;
        Timer _timer;
    };

    struct ToneMicrophone : MicrophoneDevice {
        explicit ToneMicrophone(FakeDevices& world) : world(world) {}

        void start(std::function<void(std::span<const int16_t>)> deliver) override {
            // A second `start` destroys the old `Beat` before making the new one, so the device is
            // still counted once. Each tick of 10 ms delivers a hundredth of a second of sound.
            beat.emplace(world.runningMicrophones, 10, [this, deliver] {
                std::array<int16_t, MIX_RATE / 100> samples;
                for (int16_t& sample : samples) {
                    // `count` runs on across blocks, and across a stop, so the wave has no jump at
                    // block borders while `hertz` stays the same.
                    const double phase = 2 * std::numbers::pi * world.hertz * secondsOf(count++);
                    // An amplitude of 0.25 peaks at 8191. Values above 1 would not fit the sample
                    // type.
                    sample = int16_t(world.amplitude * INT16_MAX * std::sin(phase));
                }
                deliver(samples);
            });
        }
        void stop() override { beat.reset(); }

        FakeDevices& world;
        std::optional<Beat> beat;
        int64_t count = 0;
    };

    struct ColourCamera : CameraDevice {
        explicit ColourCamera(FakeDevices& world) : world(world) {}

        std::vector<CameraMode> modes() const override { return world.cameraModes; }
        void start(const CameraMode& mode, std::function<void(const QImage&)> deliver) override {
            beat.emplace(world.runningCameras, 1000 / mode.fps, [this, mode, deliver] {
                QImage picture(mode.size, QImage::Format_RGB32);
                // The colour is read at each tick, so a test can change it while the camera runs.
                picture.fill(world.colour);
                deliver(picture);
            });
        }
        void stop() override { beat.reset(); }

        FakeDevices& world;
        std::optional<Beat> beat;
    };
};

}  // namespace melvix::test
