#pragma once

#include <QAudioFormat>
#include <QMediaDevices>

#include "platform/media/audio/StereoFrame.h"

namespace melvix::platform {

/// Call before asking `QMediaDevices` anything.
inline void prepareDevices() {
    // Qt's other backend starts by searching the system for plug-ins, which takes seconds.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

inline QAudioFormat deviceFormat(int channels) {
    QAudioFormat format;
    format.setSampleRate(MIX_RATE);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}  // namespace melvix::platform
