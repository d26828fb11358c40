#pragma once

#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"
#include "platform/rtmp/RtmpStream.h"

namespace melvix::platform {

/// Publishes a microphone and a camera under one name, for as long as it exists. When the network cannot keep up,
/// pictures are left out first.
class Publisher : public Object {
public:
    /// `report` may not drop the publisher.
    Publisher(Ref<RtmpClient> client, const QString& name, const QString& type, RtmpClient::Reporter report);
    ~Publisher() override;

    /// Either may be null. They run once the server has agreed.
    void attach(Ref<Microphone> microphone, Ref<Camera> camera);

private:
    template <class Device>
    void swapDevice(Ref<Device>& running, const Ref<Device>& wanted);
    void useDevices(bool use);
    void send(const CaptureEvent& captured);
    bool admitPicture(const RtmpMessage& picture);

    Ref<RtmpStream> _stream;
    Ref<Microphone> _microphone;
    Ref<Camera> _camera;
    Ref<Microphone> _runningMicrophone;
    Ref<Camera> _runningCamera;
    std::optional<double> _start;  ///< when the server agreed
    uint32_t _lastSound = 0;
    uint32_t _lastPicture = 0;
    bool _needsKeyFrame = true;
};

}  // namespace melvix::platform
