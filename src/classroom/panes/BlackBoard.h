#pragma once

#include "panelkit_old/VxMirrorBox.h"
#include "platform/display/Bitmap.h"

namespace melvix::classroom {

/// The small dark pane that the teacher lays over the slide. It reports its own size, whatever is drawn on it.
class BlackBoard : public Sprite, public panelkit_core::LayoutHost {
public:
    explicit BlackBoard(int w = 400, int h = 300);

    double width() const override { return _realWidth; }
    double height() const override { return _realHeight; }

    /// Lays a skin from a layout file over the plain background.
    void startLoadUI();
    /// Takes that skin off.
    void dispose();

    const Ref<Sprite> content = make<Sprite>();
    Ref<panelkit_old::VxMirrorBox> blackBoardGround;

private:
    void buildSkin(const Xml& layout);

    Ref<Bitmap> _drawing;
};

}  // namespace melvix::classroom
