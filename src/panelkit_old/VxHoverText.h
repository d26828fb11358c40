#pragma once

#include "panelkit_core/widgets/HoverFill.h"
#include "panelkit_old/VxText.h"

namespace melvix::panelkit_old {

/// A list's row. It takes no pointer events itself.
class VxHoverText : public VxText, public panelkit_core::HoverFill {
public:
    explicit VxHoverText(const QString& text = {}, OptionalRgb fontcolor = NO_COLOR, OptionalRgb bgcolor = NO_COLOR,
                         OptionalRgb border = NO_COLOR, double size = DEFAULT_SIZE)
        : VxText(text, fontcolor, bgcolor, border, size), HoverFill(static_cast<VxText&>(*this)) {
        show();
        setTabEnabled(false);
        setTabChildren(false);
    }

    QString className() const override { return "VxHoverText"; }
};

}  // namespace melvix::panelkit_old
