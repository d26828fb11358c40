#pragma once

#include "panelkit/VxStyle.h"
#include "panelkit/VxText.h"
#include "panelkit_core/widgets/HoverFill.h"

namespace melvix::panelkit {

/// A list's row.
class VxHoverText : public VxText, public panelkit_core::HoverFill {
public:
    explicit VxHoverText(const QString& text = {}, OptionalRgb fontcolor = NO_COLOR, OptionalRgb bgcolor = NO_COLOR,
                         OptionalRgb border = NO_COLOR, double size = DEFAULT_SIZE)
        : VxText(text, fontcolor, bgcolor, border, size), HoverFill(static_cast<VxText&>(*this)) {}

    /// Counts the left padding; a wrapping text takes the lists' least width.
    void autoGrow() override {
        const bool ownWidth = VxStyle::default_list_minwidth == 0 || !multiline();
        setSize(ownWidth ? textWidth() + leftPadding() + MARGIN : VxStyle::default_list_minwidth,
                textHeight() + MARGIN);
    }
    QString className() const override { return "VxHoverText"; }

protected:
    /// Makes the row itself, and not its field, the target of the pointer.
    void init() { _textField->setMouseEnabled(false); }
};

}  // namespace melvix::panelkit
