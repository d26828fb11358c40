#pragma once

#include "panelkit_old/VxText.h"
#include "platform/display/Shape.h"

namespace melvix::shell {

/// The desktop's tooltip, which follows the pointer while it is on the stage.
class TipBox : public Sprite {
public:
    TipBox();

    /// Both texts are HTML. A `width` of 0 is the text's own.
    void setTipMsg(const QString& title, const QString& text, uint32_t width);
    void close() { removeFromParent(); }

private:
    void followPointer();

    Ref<Shape> _bg;
    Ref<panelkit_old::VxText> _t;
};

}  // namespace melvix::shell
