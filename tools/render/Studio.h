#pragma once

#include "platform/core/ManualClock.h"
#include "platform/core/Result.h"
#include "platform/display/Stage.h"

namespace melvix::render {

/// Where a command sets up its picture: a white stage, in time that moves only by hand.
class Studio : public Object {
public:
    ManualClock& clock() { return _clock; }
    /// Waits for loads and decoding, without moving time.
    Result<> settle();

    /// Makes the stage whose picture is saved. Fails for a size that no picture can have.
    Result<Ref<Stage>> openStage(QSize size);
    Result<> savePng(const QString& path);

private:
    ManualClock _clock;
    Ref<Stage> _stage;
};

}  // namespace melvix::render
