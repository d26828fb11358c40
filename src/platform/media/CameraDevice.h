#pragma once

#include <QImage>

#include <vector>

#include "platform/core/Basics.h"

namespace melvix::platform {

struct CameraMode {
    QSize size;
    double fps = 0;

    bool operator==(const CameraMode&) const = default;
};

/// The hardware behind a `Camera`.
class CameraDevice {
public:
    /// The system's camera at `index`, or its default for -1; null when there is none.
    static std::unique_ptr<CameraDevice> open(int index);

    virtual ~CameraDevice() = default;

    /// Each with the highest rate that it allows.
    virtual std::vector<CameraMode> modes() const = 0;
    /// `deliver` runs on the event thread.
    virtual void start(const CameraMode& mode, std::function<void(const QImage&)> deliver) = 0;
    virtual void stop() = 0;
};

}  // namespace melvix::platform
