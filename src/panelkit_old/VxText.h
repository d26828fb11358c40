#pragma once

#include "panelkit_core/widgets/TextWidget.h"
#include "panelkit_old/VxComponent.h"

namespace melvix::panelkit_old {

/// The older kit's text. Until it is given a width its field is 100 wide, or 0 when it was made with a background.
class VxText : public panelkit_core::TextWidget, public VxComponent {
public:
    static constexpr char font[] = "Verdana";
    static constexpr double DEFAULT_SIZE = 12;

    /// `fontcolor` goes to the field, so `textColor` does not report it.
    explicit VxText(const QString& text = {}, OptionalRgb fontcolor = NO_COLOR, OptionalRgb bgcolor = NO_COLOR,
                    OptionalRgb border = NO_COLOR, double size = DEFAULT_SIZE);

    /// The colour of the stored format, which shows at the next `flush`.
    Rgb textColor() const override { return _format.color.value_or(0); }
    void setTextColor(OptionalRgb color) override { _format.color = Rgb(color) & panelkit_core::WHITE; }
    /// The background keeps its size.
    void autoGrow() override;

    Ref<Widget> clone() override;
};

}  // namespace melvix::panelkit_old
