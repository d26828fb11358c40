#pragma once

#include "panelkit_core/widgets/TextWidget.h"

namespace melvix::panelkit_core {

/// The highlight of a list's row. It takes the place of the text's own background and bevel.
class HoverFill {
public:
    /// Until this is called, `hover` and `unhover` do nothing.
    void setHover(Rgb colorV, double alphaV) {
        _hoverColor = colorV;
        _hoverAlpha = alphaV;
        _hover = true;
        unhover();
    }
    void hover(OptionalRgb color = NO_COLOR) { paint(colorOr(color, _hoverColor), true); }
    /// Leaves an invisible fill, so the whole row can still be hit.
    void unhover() { paint(_hoverColor, false); }
    bool isHover() const { return _isHover; }

protected:
    explicit HoverFill(TextWidget& text) : _text(text) {}
    virtual ~HoverFill() = default;

private:
    void paint(Rgb color, bool shown) {
        const auto field = _text.textField();
        if (!_hover || !field) return;
        _isHover = shown;
        Graphics& pen = _text.graphics().clear().beginFill(color, shown ? _hoverAlpha : 0);
        pen.drawRect(0, 0, field->x() + field->width(), field->height()).endFill();
    }

    TextWidget& _text;
    Rgb _hoverColor = BLACK;
    double _hoverAlpha = 0;
    bool _hover = false;
    bool _isHover = false;
};

}  // namespace melvix::panelkit_core
