#pragma once

#include "lesson/file/MouseAction.h"

namespace melvix::lesson {

/// A recorded lesson: its header and its records. What an older version lacks keeps its default.
struct ActionFile {
    static constexpr QByteArrayView MAGIC = "VexorinLearn";
    static constexpr double CURRENT_VERSION = 1.9;
    static constexpr int DEFAULT_WIDTH = 920;
    static constexpr int DEFAULT_HEIGHT = 600;

    double version = 0;  ///< to the nearest tenth
    QString swfPath;
    uint32_t classid = 0;
    uint32_t isHomework = 0;
    Ref<ActionList> actions;  ///< shared with the replayer, whose `dispose` empties it
    uint32_t frames = 0;      ///< the page on which the lesson ends
    double width = DEFAULT_WIDTH;
    double height = DEFAULT_HEIGHT;
    QString slyd_tavo;

    QString toString() const;
};

}  // namespace melvix::lesson
