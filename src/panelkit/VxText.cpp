/*
 * Gives text widgets the kit's default look, links them to data and scripts, and shows a pop-up
 * text on a click. Defaults are read from `VxStyle` when a setter runs, so changing one later does
 * not by itself recolour existing texts. Data comes in through `update`, and user edits go out
 * through `edited`. The pop-up is one object shared by all texts, filled and placed anew at each
 * click.
 */
#include "panelkit/VxText.h"

#include "panelkit/VxStyle.h"

namespace melvix::panelkit {

namespace {

/// Larger glyphs gain nothing from being fitted to the pixel rows.
constexpr double LARGEST_FITTED_SIZE = 48;

}  // namespace

VxText::VxText(const QString& text, OptionalRgb fontcolor, OptionalRgb bgcolor, OptionalRgb border, double size)
    : TextWidget(text, VxStyle::default_text_font, size, border) {
    // No colour given means the default label colour, which `setTextColor` puts in.
    VxText::setTextColor(fontcolor);
    setBgColor(bgcolor >= 0 ? bgcolor : VxStyle::default_text_bg);
}

void VxText::setTextColor(OptionalRgb color) {
    _textField->setTextColor(panelkit_core::colorOr(color, VxStyle::default_lable_color));
    flush();
}

void VxText::setLineHeight(int leading) {
    _format.leading = leading;
    flush();
}

void VxText::setTextFont(const QString& name) {
    _format.font = name;
    flush();
}

void VxText::setSmoothing(bool smoothing) {
    _textField->setEmbedFonts(smoothing);
    // The choice uses the font size at this moment: 48 is still fitted, 49 is not. A later change
    // of size needs another call to be taken into account.
    _textField->setAntiAliasType(fontSize() > LARGEST_FITTED_SIZE ? TextField::AntiAlias::Normal
                                                                  : TextField::AntiAlias::Advanced);
}

void VxText::setType(uint32_t type) {
    TextWidget::setType(type);
    // Only input fields get the sunken look, and a default of -1 leaves the matching border or
    // background as it was.
    if (type != TYPE_INPUT) return;
    if (VxStyle::default_text_border_input_lt != NO_COLOR) setLtBorder(VxStyle::default_text_border_input_lt);
    if (VxStyle::default_text_border_input_rb != NO_COLOR) setRbBorder(VxStyle::default_text_border_input_rb);
    if (VxStyle::default_text_input_bg != NO_COLOR) setBgColor(VxStyle::default_text_input_bg);
}

void VxText::setLeftPadding(uint32_t padding) {
    _textField->setX(padding);
    // The field gives up on the right what it is shifted from the left: one at 0 with a width of
    // 100 and a padding of 10 starts at 10 and is 90 wide.
    _textField->setWidth(std::max(0.0, _textField->width() - padding));
}

void VxText::autoGrow() {
    const QSizeF size = grownSize();
    setSize(size.width(), size.height());
}

void VxText::update() {
    // Without a source the present text stays.
    if (proBindingSource) setText(proBindingSource->getPro(binding()).toString());
}

void VxText::edited() {
    // A report needs a caller, a binding name and a "string" command; if one is absent, the edit
    // goes straight to the base.
    const auto report = cmdCaller && !scriptVarBinding().isEmpty() ? cmdCaller->value("string") : nullptr;
    if (report) report({scriptVarBinding(), text()});
    TextWidget::edited();
}

const Ref<VxText>& VxText::alt() {
    // Made at the first use and never destroyed, so the reference returned stays valid.
    static const auto& popUp = *new auto(make<VxText>(QString(), panelkit_core::WHITE, panelkit_core::BLACK));
    popUp->closeAutoDispose();
    return popUp;
}

void VxText::openAlt(const Ref<VxText>& target, const QString& alt, uint32_t dir) {
    // Calling this again replaces the content and direction that the next click shows.
    target->_aktContent = alt;
    target->_altDir = dir;
    target->on(MouseEvent::CLICK, target.get(), &VxText::showAlt);
}

void VxText::closeAlt(const Ref<VxText>& target) {
    if (target) target->off(MouseEvent::CLICK, target.get(), &VxText::showAlt);
}

void VxText::showAlt() {
    if (!parent()) return;
    const Ref<VxText>& popUp = alt();
    popUp->setHtmlText(_aktContent);
    // The pop-up must have its new size before it is placed, since the offsets use it: for a text
    // at y 100 and a pop-up 20 high, `ALT_UP` gives 80.
    popUp->autoGrow();
    switch (_altDir) {
        case ALT_UP: popUp->setPosition(x(), y() - popUp->height()); break;
        case ALT_DOWN: popUp->setPosition(x(), y() + popUp->height()); break;
        case ALT_LEFT: popUp->setPosition(x() - popUp->width(), y()); break;
        default: popUp->setPosition(x() + popUp->width(), y());
    }
    // It joins this text's own parent, so that the `x` and `y` used above mean the same place for
    // both.
    parent()->addChild(popUp);
}

void VxText::copyFormat(VxText& copy, const QString& content) const {
    copyLook(copy, content);
    copy.setAlign(alignType());
}

Ref<panelkit_core::Widget> VxText::clone() {
    const auto copy = make<VxText>();
    copyFormat(*copy, text());
    return copy;
}

void VxText::describeBindings(panelkit_core::WrittenElement& element) const {
    element.text("binding", binding()).text("scriptVarBinding", scriptVarBinding());
}

}  // namespace melvix::panelkit
