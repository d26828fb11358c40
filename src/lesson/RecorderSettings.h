#pragma once

#include "lesson/file/ActionCodes.h"

namespace melvix::lesson {

/// The statics of the recorder `MouseActionRecoder`, which derives from this. The classroom and the slide deck use them
/// without ever making a recorder.
struct RecorderSettings {
    /// The current tool of the whole process, an action code.
    static inline uint32_t workMode = 0;
    /// The tool to which a recorder returns.
    static inline uint32_t ACTION_AUTO = ActionCodes::ACTION_GUN;

    // The kinds of recording.
    static constexpr uint32_t NORMOR = 0;
    static constexpr uint32_t HOMEWORK_CHECKER = 1;

    /// The start of the name of a slide deck's own lesson file.
    static constexpr auto PATH_ZPPT = "slyd_";
    // Folders, from the application's.
    static constexpr auto PATH_SLYD = "data/slyd/";
    static constexpr auto PATH_LIB_IMAGE = "data/lib/img/";
    static constexpr auto PATH_LIB_TXT = "data/lib/txt/";
    static constexpr auto PATH_CLASS_FILE = "data/classFile/";
    static constexpr auto PATH_CLASS_RECORD = "data/tavo/";
    static constexpr auto PATH_CLASS_ZIP = "zip/";
    static constexpr auto PATH_HOMEWIRK_CHEKCER = "data/tavo/homework_checker/";
    static constexpr auto PATH_CLASS_FLV = "coreServer/webapps/TAVO/streams/";
    static constexpr auto PATH_CLASS_TEMP = "data/temp/";
};

}  // namespace melvix::lesson
