#pragma once

#include <QImage>
#include <QRegion>

#include "platform/display/InteractiveObject.h"

namespace melvix::platform {

enum class AspectRatio { Portrait, Landscape };

/// What a stage asks of the device that shows it.
class Screen {
public:
    virtual ~Screen() = default;

    virtual void present(const QImage& picture, const QRegion& changed) = 0;
    virtual void setAspectRatio(AspectRatio) {}
    virtual void setKeepAwake(bool) {}
    virtual void setPointerShape(PointerShape) {}
    /// The focus or the caret has moved; `keyboardWanted` asks for the soft keyboard, or sends it away.
    virtual void updateTextInput(bool /*keyboardWanted*/) {}
    virtual void exit(int /*code*/) {}
};

}  // namespace melvix::platform
