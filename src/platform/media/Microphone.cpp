/*
 * Records while there is a publisher and sends the packets that a voice processor makes of the
 * samples. The processor is built when samples arrive and dropped when the settings change or the
 * last publisher leaves, so the next samples meet a fresh one with the current settings.
 */
#include "platform/media/Microphone.h"

#include "platform/media/MicrophoneDevice.h"
#include "platform/media/capture/VoiceProcessor.h"

namespace melvix::platform {
namespace {

std::function<std::unique_ptr<MicrophoneDevice>(int)> deviceSource;

}  // namespace

Ref<Microphone> Microphone::get(int index) {
    auto device = deviceSource ? deviceSource(index) : MicrophoneDevice::open(index);
    return device ? make<Microphone>(std::move(device)) : nullptr;
}

void Microphone::setDeviceSource(std::function<std::unique_ptr<MicrophoneDevice>(int)> source) {
    deviceSource = std::move(source);
}

Microphone::Microphone(std::unique_ptr<MicrophoneDevice> device) : _device(std::move(device)) {}

Microphone::~Microphone() = default;

void Microphone::setSettings(const Settings& settings) {
    // Setting equal values again keeps the running processor and its state.
    if (std::exchange(_settings, settings) != settings) _processor.reset();
}

void Microphone::addPublisher() {
    if (++_publishers == 1) _device->start([this](std::span<const int16_t> samples) { process(samples); });
}

void Microphone::removePublisher() {
    if (--_publishers > 0) return;
    // The device stops first, so that no further samples build a new processor.
    _device->stop();
    _processor.reset();
}

void Microphone::process(std::span<const int16_t> samples) {
    if (!_processor) _processor = std::make_unique<VoiceProcessor>(_settings);
    for (CaptureEvent& packet : _processor->process(samples)) dispatchEvent(packet);
}

}  // namespace melvix::platform
