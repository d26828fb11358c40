#pragma once

#include "classroom/dialogs/ButtonLabels.h"
#include "panelkit_old/VxBitmap.h"
#include "panelkit_old/VxText.h"
#include "platform/display/Shape.h"
#include "shell/controls/LayoutScreen.h"

namespace melvix::classroom {

/// Asks for the pen's colour, opacity and width, and sends `Event::SELECT` on OK. It keeps what was entered,
/// confirmed or not.
class ColorBoard : public shell::LayoutScreen {
public:
    static constexpr QSizeF SIZE{300, 230};

    ColorBoard() : LayoutScreen(SIZE.width(), SIZE.height()) {}

    double width() const override { return SIZE.width(); }
    double height() const override { return SIZE.height(); }

    Rgb color() const { return _color; }
    uint32_t border() const { return _border; }
    double Alpha() const { return _alpha; }
    /// As if it had been typed, which makes the pen opaque.
    void setAutoColor(Rgb color);
    /// Without limits, and without a new preview.
    void setAutoBorder(uint32_t border);

    void onOkfun();
    void onCancelfun() { onClose(); }
    void onClose() { removeFromParent(); }
    void dispose();

    Ref<panelkit_old::VxButton> okBtn;
    Ref<panelkit_old::VxButton> cancelBtn;
    Ref<panelkit_old::VxText> textR;
    Ref<panelkit_old::VxText> textG;
    Ref<panelkit_old::VxText> textB;
    Ref<panelkit_old::VxText> textColor;  ///< hexadecimal, perhaps with the opacity in front
    Ref<panelkit_old::VxText> textBorder;
    Ref<panelkit_old::VxBitmap> colorBoarder;  ///< the palette

protected:
    void created() override;

private:
    void built();
    void listen(panelkit_old::VxText& field, const QString& characters, void (ColorBoard::*typed)());
    void componentTyped();
    void hexTyped();
    void borderTyped();
    void paletteClicked();
    void drawStar();

    Rgb _color = 0;
    uint32_t _border = 0;
    double _alpha = 1;
    Ref<Shape> _star;
};

}  // namespace melvix::classroom
