/*
 * Holds a text field and, apart from it, a format that is applied again whenever the text or the
 * format changes, so new text looks like the old. The first text waits until created runs, when
 * the field also becomes a child and typing is followed. Width and height go to widget and field
 * together, while background and bevel are painted on the widget beneath the field. After unsetup
 * the text reads as empty and setText is ignored.
 */
#include "panelkit_core/widgets/TextWidget.h"

#include "platform/core/Limits.h"

namespace melvix::panelkit_core {

namespace {

constexpr double FIRST_HEIGHT = 18;
constexpr double OUTLINE_BLUR = 2;
constexpr double OUTLINE_STRENGTH = 1000;
constexpr double LIGHT_ALPHA = 0.8;
constexpr std::array ALIGNMENTS{TextAlign::Left, TextAlign::Center, TextAlign::Right};

// Zero, negative and NaN sides become 0, and larger ones stop at the limit.
double possibleSide(double side) {
    return side > 0 ? std::min<double>(side, limits::MAX_WIDGET_SIDE) : 0;
}

}  // namespace

TextWidget::TextWidget(QString text, const QString& font, double size, OptionalRgb border)
    : _format{.font = font, .size = size}, _firstText(std::move(text)) {
    _textField->setSelectable(false);
    if (border >= 0) setFontBorder(border);
}

void TextWidget::created() {
    setHeight(FIRST_HEIGHT);
    if (!_firstText.isEmpty()) setText(std::exchange(_firstText, {}));
    addChild(_textField);
    _textField->on(Event::CHANGE, this, &TextWidget::edited);
}

// Typed characters take the stored format too; an emptied field has none to format.
void TextWidget::edited() {
    if (!text().isEmpty()) flush();
}

void TextWidget::setText(const QString& text) {
    if (_released) return;
    _textField->setText(text);
    flush();
}

// The stored format goes over the markup: with a stored size of 12, text marked as larger ends up
// at 12.
void TextWidget::setHtmlText(const QString& html) {
    _textField->setHtmlText(html);
    flush();
}

void TextWidget::setTextFormat(const TextFormat& format) {
    _format = format;
    flush();
}

// Fractions are cut off, so 12.9 becomes 12.
void TextWidget::setFontSize(double size) {
    _format.size = std::trunc(size);
    flush();
}

void TextWidget::setFontBold(bool bold) {
    _format.bold = bold;
    flush();
}

// The index in ALIGNMENTS is the public number, so that array has to keep the order of LEFT,
// CENTER and RIGHT. A format without alignment counts as LEFT.
uint32_t TextWidget::align() const {
    return uint32_t(std::ranges::find(ALIGNMENTS, _format.align.value_or(TextAlign::Left)) - ALIGNMENTS.begin());
}

// After setAlign(1), setAlign(7) leaves align() at 1 and makes alignType() 7.
void TextWidget::setAlign(uint32_t align) {
    if (align < ALIGNMENTS.size()) _format.align = ALIGNMENTS[align];
    _alignType = align;
    flush();
}

void TextWidget::setMultiline(bool multiline) {
    _textField->setMultiline(multiline);
    _textField->setWordWrap(multiline);
}

// TYPE_UNSEL acts like TYPE_COMMON and is read back as that.
void TextWidget::setType(uint32_t type) {
    _textField->setType(type == TYPE_INPUT ? TextField::Type::Input : TextField::Type::Dynamic);
    _textField->setSelectable(type == TYPE_INPUT);
    // The caret of an empty field, and what an input method is composing, should have the text's size.
    if (type == TYPE_INPUT) _textField->setDefaultTextFormat({.font = _format.font, .size = _format.size});
}

void TextWidget::setWidth(double width) {
    _width = possibleSide(width);
    // The field ends at the widget's right edge: at x 10 in a width of 100 it gets 90, and beyond
    // that edge 0.
    _textField->setWidth(possibleSide(_width - _textField->x()));
}

void TextWidget::setHeight(double height) {
    _height = possibleSide(height);
    _textField->setHeight(_height);
}

// A single line of 80 gives a width of 86. A wrapping text gets the maximum width if there is one,
// with the height measured at the field's present width.
QSizeF TextWidget::grownSize() const {
    const bool ownWidth = _maxWidth == 0 || !multiline();
    return {ownWidth ? _textField->textWidth() + MARGIN : _maxWidth, _textField->textHeight() + MARGIN};
}

// Copies the target's place once and does not follow it. A target 200 wide at x 10 with a padding
// of 5 gives a width of 190 at x 15. Both should have the same parent, since the position is taken
// over as it is.
void TextWidget::lockTo(const DisplayObject& target, bool changeHeight, double padding) {
    setWidth(target.width() - 2 * padding);
    if (changeHeight) setHeight(target.height() - 2 * padding);
    setPosition(target.x() + padding, target.y() + padding);
}

void TextWidget::applySize(int width, int height) {
    setWidth(width);
    setHeight(height);
    Graphics& pen = graphics().clear();
    if (_bgColor >= 0) pen.beginFill(_bgColor).drawRect(0, 0, width, height).endFill();
    if (_lightBorder < 0) return;

    // The fallback is stored, so rbBorder() reports it from then on.
    if (_darkBorder < 0) _darkBorder = _lightBorder;
    // The pen goes clockwise around the edge as one path, changing colour at two corners, so each
    // line has to start where the last one ended.
    pen.lineStyle(1, _lightBorder).moveTo(0, 0).lineTo(width, 0);
    pen.lineStyle(1, _darkBorder).lineTo(width, height).lineTo(0, height);
    pen.lineStyle(1, _lightBorder).lineTo(0, 0);
}

// The repaint runs this class's own applySize, even if a derived class overrides it, and passes
// whole numbers: a width of 100.7 becomes 100.
void TextWidget::setBgColor(OptionalRgb color) {
    _bgColor = color;
    repaintBackground();
}

void TextWidget::setLtBorder(OptionalRgb color) {
    _lightBorder = color;
    repaintBackground();
}

void TextWidget::setRbBorder(OptionalRgb color) {
    _darkBorder = color;
    repaintBackground();
}

// The outline is a filter on the field and the glow of light one on the widget, so neither
// replaces the other. A negative colour removes the outline but leaves `filter` as it was.
void TextWidget::setFontBorder(OptionalRgb color) {
    _filterColor = color;
    if (color < 0) return _textField->setFilters({});
    filter = Filter::glow(color, 1, OUTLINE_BLUR, OUTLINE_BLUR, OUTLINE_STRENGTH);
    _textField->setFilters({*filter});
}

void TextWidget::light(Rgb color, double size, double round, bool inner) {
    filter = Filter::glow(color, LIGHT_ALPHA, size, size, round, 1, inner);
    setFilters({*filter});
}

void TextWidget::addEventListener(EventName type, Listener listener) {
    if (type == TextEvent::LINK) return _textField->addEventListener(type, std::move(listener));
    Widget::addEventListener(type, std::move(listener));
}

void TextWidget::unsetup() {
    Widget::unsetup();
    removeChild(_textField);
    _textField->setFilters({});
    // The field object itself lives on, so getters that read it directly still work.
    _released = true;
}

// The font name and the text id are not handed over; a caller that needs them sets them itself.
void TextWidget::copyLook(TextWidget& copy, const QString& content) const {
    copy.setFontBold(fontBold());
    copy.setFontSize(fontSize());
    copy.setFontBorder(_filterColor);
    copy.setSize(_width, _height);
    copy._maxWidth = _maxWidth;
    copy._alignType = _alignType;
    copy.setMultiline(multiline());
    copy._textField->setType(_textField->type());
    copy.setText(content);
    copy.setTextColor(OptionalRgb(textColor()));
    copy.setLtBorder(_lightBorder);
    copy.setRbBorder(_darkBorder);
    copy.setBgColor(_bgColor);
    copy.setIsPassword(isPassword());
}

WrittenElement TextWidget::describe() {
    WrittenElement element = placedElement("VxText").text("textValue", text());
    describeBindings(element);
    element.text("textID", _textID).number("fontSize", fontSize()).color("fontColor", OptionalRgb(textColor()));
    // Writes the stored number and not align(), so a value outside the three is kept.
    element.number("alignType", _alignType).number("wrapType", wrapFlg()).number("filterColor", _filterColor);
    element.number("width", _width).number("height", _height).number("type", type());
    element.text("bold", fontBold() ? "1" : "0").color("bgColor", _bgColor);
    return element.color("ltColor", _lightBorder)
        .color("rbColor", _darkBorder)
        .text("password", isPassword() ? "1" : "0");
}

}  // namespace melvix::panelkit_core
