#pragma once

#include <cstdint>

namespace melvix::classroom {

/// The tools and tool-bar buttons; written as `ToolRecorder::TOOL_DRAW`. Where a lesson action does the same, the
/// code is that action's.
struct ToolCodes {
    static constexpr int NO_TOOL = -1;
    static constexpr int TOOL_DRAW = 0;
    static constexpr int TOOL_LINE = 4;
    static constexpr int TOOL_GAN = 5;    ///< the pointer
    static constexpr int TOOL_BOARD = 8;  ///< opens or closes the blackboard
    static constexpr int TOOL_RECT = 13;
    static constexpr int TOOL_CIRCLE = 14;
    static constexpr int TOOL_CLINE = 40;   ///< dashed
    static constexpr int TOOL_ALINE = 400;  ///< with an arrow head
    static constexpr int TOOL_WLINE = 401;  ///< wavy
    static constexpr int TOOL_DLINE = 402;  ///< double

    static constexpr uint32_t TOOL_COLOR_BOARD = 99;
    static constexpr int TOOL_SHAREFILE = 215;
    static constexpr int TOOL_FILELIST = 216;
    static constexpr int TOOL_HANZI_TYPE_STEP = 271;
    static constexpr int TOOL_HANZI_TYPE_AUTO = 272;

    static constexpr int TOOL_VIDEO_PAUSE = 103;
    static constexpr int TOOL_VIDEO_PLAY = 104;
    static constexpr int TOOL_VIDEO_SEEK = 105;
    static constexpr int TOOL_VIDEO_MOVE = 106;
    static constexpr int TOOL_VIDEO_SCALE = 107;
};

}  // namespace melvix::classroom
