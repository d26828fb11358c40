#pragma once

#include "panelkit/VxComponent.h"
#include "panelkit_core/widgets/TextWidget.h"

namespace melvix::panelkit {

/// The newer kit's text. It shows nothing until it is given a width, and is white unless it is given a colour.
class VxText : public panelkit_core::TextWidget, public VxComponent, public IProBindingSupport {
public:
    /// Not used by the widget, whose font is `VxStyle::default_text_font`.
    static constexpr char font[] = "宋体";
    static constexpr double DEFAULT_SIZE = 12;
    enum AltDirection : uint32_t { ALT_UP, ALT_DOWN, ALT_LEFT, ALT_RIGHT };

    /// What only layouts and editors set.
    struct NSEditor {
        QString binding;           ///< the property that `update` reads
        QString scriptVarBinding;  ///< the name under which edits go to the command caller
    };

    explicit VxText(const QString& text = {}, OptionalRgb fontcolor = NO_COLOR, OptionalRgb bgcolor = NO_COLOR,
                    OptionalRgb border = NO_COLOR, double size = DEFAULT_SIZE);

    /// Shows at once, unless the stored format has a colour of its own.
    Rgb textColor() const override { return _textField->textColor(); }
    void setTextColor(OptionalRgb color) override;
    /// The space between lines.
    void setLineHeight(int leading);
    void setTextFont(const QString& name);
    void setSmoothing(bool smoothing);
    /// An input field also takes the background and bevel of `VxStyle`.
    void setType(uint32_t type) override;

    /// Each call narrows the field again, until the next size is set.
    int leftPadding() const { return int(_textField->x()); }
    void setLeftPadding(uint32_t padding);
    void autoGrow() override;

    const QString& binding() const { return editor.binding; }
    const QString& scriptVarBinding() const { return editor.scriptVarBinding; }
    void update() override;

    /// The one pop-up text. Nothing takes it off again.
    static const Ref<VxText>& alt();
    /// Makes a click on `target` show the HTML `alt` beside it.
    static void openAlt(const Ref<VxText>& target, const QString& alt, uint32_t dir = ALT_RIGHT);
    static void closeAlt(const Ref<VxText>& target);

    void copyFormat(VxText& copy, const QString& content = PLACEHOLDER) const;
    Ref<Widget> clone() override;

    NSEditor editor;

protected:
    void edited() override;
    void describeBindings(panelkit_core::WrittenElement& element) const override;

private:
    void showAlt();

    QString _aktContent;
    uint32_t _altDir = ALT_UP;
};

}  // namespace melvix::panelkit
