#pragma once

#include "lesson/video/MyVideo.h"
#include "recorder/boards/Surfaces.h"

namespace melvix::recorder {

/// Video clips, which are prepared first and then placed by a press, and what the teacher does to them afterwards.
class VideoTool : public Object {
public:
    /// A clip's display name is this and its id.
    static constexpr auto CLIP_NAME = "myvideo";

    VideoTool(Recording& recording, Surfaces& surfaces) : _recording(recording), _surfaces(surfaces) {}

    /// Null outside the video mode, or without a clock. A negative `id` leaves the clip its own.
    Ref<lesson::MyVideo> create(const QString& name, const QString& server, QSize size, int id, bool isWeb);
    void prepare(const Ref<lesson::MyVideo>& clip, bool isWeb);
    void press(QPointF stagePoint);
    /// `values` are numbers joined by "_".
    void control(int id, uint32_t subCode, const QString& values);

private:
    void clipChanged(const Event& event);

    Recording& _recording;
    Surfaces& _surfaces;
    Ref<lesson::MyVideo> _myvideo;
};

}  // namespace melvix::recorder
