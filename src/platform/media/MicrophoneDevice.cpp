#include "platform/media/MicrophoneDevice.h"

#include <QAudioDevice>
#include <QTimer>

#include <chrono>

#include "platform/core/UncaughtErrors.h"
#include "platform/media/audio/Devices.h"
#include "platform/media/audio/SoundServer.h"

namespace melvix::platform {
namespace {

constexpr int POLL_MS = 20;
constexpr double BUFFER_SECONDS = 0.02;
/// How often a microphone whose sound server has gone looks for it again.
constexpr auto RETRY_TIME = std::chrono::seconds(1);

/// A source of the sound server, recorded on the event thread, that comes back when the server does.
class SystemMicrophone : public MicrophoneDevice {
public:
    explicit SystemMicrophone(QByteArray source) : _source(std::move(source)) {}

    void start(std::function<void(std::span<const int16_t>)> deliver) override {
        _deliver = std::move(deliver);
        _timer = std::make_unique<QTimer>();
        _timer->callOnTimeout([this] { poll(); });
        _timer->start(POLL_MS);
        poll();
    }

    void stop() override {
        _timer.reset();
        _stream.reset();
    }

private:
    void poll() {
        if (!_stream || !_stream->poll()) {
            _stream.reset();
            const auto now = std::chrono::steady_clock::now();
            if (now < _retryAt) return;
            _retryAt = now + RETRY_TIME;
            auto stream =
                std::make_unique<SoundServerStream>(SoundServerStream::Direction::Record, 1, BUFFER_SECONDS, _source);
            if (!stream->ready()) return;
            _stream = std::move(stream);
        }
        const QByteArray bytes = _stream->read();
        if (bytes.isEmpty()) return;
        const auto* samples = reinterpret_cast<const int16_t*>(bytes.constData());
        runProtected([&] { _deliver({samples, size_t(bytes.size()) / sizeof(int16_t)}); });
    }

    QByteArray _source;
    std::function<void(std::span<const int16_t>)> _deliver;
    std::unique_ptr<QTimer> _timer;
    std::unique_ptr<SoundServerStream> _stream;
    std::chrono::steady_clock::time_point _retryAt;
};

}  // namespace

std::unique_ptr<MicrophoneDevice> MicrophoneDevice::open(int index) {
    // The default is asked of the server each time, which finds one that was restarted or started late.
    if (index < 0) return SoundServerStream::reachable() ? std::make_unique<SystemMicrophone>(QByteArray()) : nullptr;
    prepareDevices();
    const QAudioDevice device = QMediaDevices::audioInputs().value(index);
    return device.isNull() ? nullptr : std::make_unique<SystemMicrophone>(device.id());
}

}  // namespace melvix::platform
