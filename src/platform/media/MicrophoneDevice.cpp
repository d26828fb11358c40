#include "platform/media/MicrophoneDevice.h"

#include <QAudioDevice>
#include <QTimer>

#include <chrono>

#include "platform/core/UncaughtErrors.h"
#include "platform/media/audio/Devices.h"
#include "platform/media/audio/SoundServerStream.h"

namespace melvix::platform {
namespace {

constexpr int POLL_MS = 20;
constexpr double BUFFER_SECONDS = 0.02;
/// How often a microphone whose sound server has gone looks for it again.
constexpr auto RETRY_TIME = std::chrono::seconds(1);

/// A source of the sound server, read on the event thread, that comes back when the server does.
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
        if (_stream && _stream->state() == SoundServerStream::State::Lost) _stream.reset();
        const auto now = std::chrono::steady_clock::now();
        if (!_stream && now >= _retryAt) {
            _retryAt = now + RETRY_TIME;
            _stream =
                std::make_unique<SoundServerStream>(SoundServerStream::Direction::Record, 1, BUFFER_SECONDS, _source);
        }
        if (!_stream || _stream->state() != SoundServerStream::State::Ready) return;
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
    // The server's default source, which is there once a server answers, also one that was restarted or started late.
    if (index < 0) return std::make_unique<SystemMicrophone>(QByteArray());
    prepareDevices();
    const QAudioDevice device = QMediaDevices::audioInputs().value(index);
    return device.isNull() ? nullptr : std::make_unique<SystemMicrophone>(device.id());
}

}  // namespace melvix::platform
