#pragma once

#include <QString>

#include "platform/core/Basics.h"

namespace melvix::recorder {

/// The plain values of a recorder, which its host may read and write at any time.
struct RecorderFields {
    /// The size of the recording area; 0 until `setup`.
    int realStageWidth = 0;
    int realStageHeight = 0;
    /// Milliseconds from one accepted move of the pointer to the next, on average.
    int drawRate = 10;
    /// 1 while a line, a rectangle or an ellipse is being drawn; no other begins until it is 0.
    int recordStep = 0;
    /// The whiteboard's page, which the host keeps up to date.
    int whitePage = 0;
    /// Whether pictures follow fingers, in place of having handles.
    bool isTouch = true;
    /// The name of the picture placed last.
    int imageID = 0;
    /// The name of the deck's own lesson, for the file's header.
    QString slyd_tavo;
    /// Free for the host.
    int mode = 0;
};

}  // namespace melvix::recorder
