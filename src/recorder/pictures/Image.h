#pragma once

#include "platform/display/input/TransformGesture.h"
#include "recorder/pictures/PictureHolder.h"

namespace melvix::recorder {

/// A picture, centred on the origin (a moving GIF from its top-left corner, as it replays), that follows fingers or
/// else the mouse while the work mode is `ACTION_MOVE`.
class Image : public PictureHolder {
public:
    explicit Image(bool isTouch);

    void insertChild(Ref<DisplayObject> child, int index) override;
    void setAction(Ref<MouseAction> action);
    void updata() const { writePath(scaleX(), scaleX()); }

    /// It opens by itself when it first comes onto the stage.
    void moveOpen();
    void moveClose();
    void dispose() { moveClose(); }

private:
    void followGesture();

    bool _isTouch;
    TransformGesture _gesture;
    Object _moving;
};

}  // namespace melvix::recorder
