#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace melvix::lesson {

/// What a replayer shows beside the lesson's own drawings. A set serves one replayer.
struct BoardProps {
    Ref<DisplayObject> teachGun;
    Ref<DisplayObject> teachPen;
    Ref<BitmapData> banca;
    Ref<Container> blackBorad;
    Ref<Container> whiteBorad;
    Ref<Container> chineseFontBox;
    Ref<Container> remarkBorad;  ///< its child "replayRemark", with a text field "explain", shows replies

    /// A new one of each: `replayer->setProps(BoardProps::standard())`.
    static BoardProps standard();
};

}  // namespace melvix::lesson
