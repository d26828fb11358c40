#include "platform/media/MicrophoneDevice.h"

#include <QAudioSource>

#include "platform/core/UncaughtErrors.h"
#include "platform/media/audio/Devices.h"

namespace melvix::platform {
namespace {

class SystemMicrophone : public MicrophoneDevice {
public:
    explicit SystemMicrophone(const QAudioDevice& device) : _device(device) {}

    void start(std::function<void(std::span<const int16_t>)> deliver) override {
        _source = std::make_unique<QAudioSource>(_device, deviceFormat(1));
        QIODevice* output = _source->start();
        if (!output) return;
        QObject::connect(output, &QIODevice::readyRead, output, [output, deliver] {
            const QByteArray bytes = output->readAll();
            const auto* samples = reinterpret_cast<const int16_t*>(bytes.constData());
            runProtected([&] { deliver({samples, size_t(bytes.size()) / sizeof(int16_t)}); });
        });
    }

    void stop() override { _source.reset(); }

private:
    QAudioDevice _device;
    std::unique_ptr<QAudioSource> _source;
};

}  // namespace

std::unique_ptr<MicrophoneDevice> MicrophoneDevice::open(int index) {
    prepareDevices();
    const QAudioDevice device =
        index < 0 ? QMediaDevices::defaultAudioInput() : QMediaDevices::audioInputs().value(index);
    return device.isNull() ? nullptr : std::make_unique<SystemMicrophone>(device);
}

}  // namespace melvix::platform
