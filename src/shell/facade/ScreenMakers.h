#pragma once

#include <QVariantMap>

#include "shell/controls/OPT.h"
#include "shell/records/OnlineData.h"

namespace melvix::shell {

/// What the facade knows of the screen that plays recorded lessons. It reports a size of 920 by 600.
class LessonHost : public Sprite {
public:
    /// `param` is the reply of the lesson-configuration script: `classid`, `uid` and `conf`, any of them missing.
    virtual void play(const QVariantMap& param) = 0;
};

/// What the facade knows of the board of a live class.
class ClassBoard : public Sprite {
public:
    virtual void dispose() = 0;

    /// The size that it is to fill, set before it reaches the stage.
    double realWidth = 0;
    double realHight = 0;
};

/// The player and the classroom stand on the shell, so the application hands the facade the means to make them.
struct ScreenMakers {
    std::function<Ref<LessonHost>()> lessonHost;
    std::function<Ref<ClassBoard>(const Ref<OnlineData>&)> classBoard;
    std::function<Ref<OPT>(const Ref<OnlineData>&, const Ref<ClassBoard>&)> classController;
};

}  // namespace melvix::shell
