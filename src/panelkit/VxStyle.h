#pragma once

#include <QString>

#include "panelkit_core/Colors.h"

namespace melvix::panelkit {

/// The defaults that widgets take when they are made. In a colour, -1 is none.
struct VxStyle {
    static inline Rgb default_lable_color = 0xFFFFFF;
    static inline int32_t default_btn_lable_border = -1;
    static inline uint32_t default_btn_lable_size = 12;
    static inline bool default_btn_lable_bold = false;
    static inline int32_t default_text_bg = -1;
    static inline QString default_text_font = "微软雅黑";
    static inline int32_t default_text_border_input_lt = 0x000000;
    static inline int32_t default_text_border_input_rb = 0xEEEEEE;
    static inline int32_t default_text_input_bg = 0x333333;
    static inline int32_t default_hover_bg = 0x333333;
    static inline int32_t default_list_minwidth = 120;
    /// Widgets made while it is on release themselves when they leave the stage.
    static inline bool autoRelease = false;

    /// Loads the atlas `src`.xml and `src`.png, and gives `onReady` its namespace. `onError` runs for each file that
    /// cannot be loaded, and for a sheet that cannot be decoded. The next call replaces all three functions; the
    /// progress and error functions end with the resource center's batch.
    static void initUI(const QString& src, std::function<void(const QString&)> onReady,
                       std::function<void(uint32_t percent)> onProgress = {}, Action onError = {});
};

}  // namespace melvix::panelkit
