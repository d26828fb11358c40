/*
 * Keeps one colour in step in three places: the red, green and blue fields, the hexadecimal field,
 * and `_color`. An edit on either side rewrites the other and redraws the star, which previews
 * colour, opacity and width together. A click on the palette goes through the hexadecimal field as
 * well. Nothing is wired until the layout has arrived with its fields, and a null `_star` marks
 * that state.
 */
#include "classroom/dialogs/ColorBoard.h"

#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"

namespace melvix::classroom {
namespace {

constexpr uint32_t THINNEST = 2;
constexpr uint32_t THICKEST = 6;
constexpr int COLOR_DIGITS = 6;
constexpr int MOST_DIGITS = 8;
constexpr int HEX = 16;
constexpr double FULL = 255;

constexpr QRectF FRAME(230, 50, 72, 72);
constexpr Rgb FRAME_COLOR = 0x9D9B9B;
constexpr QPointF STAR_CENTRE(35, 35);
constexpr double STAR_RADIUS = 30;
constexpr int STAR_CORNERS = 10;

/// Leaves the caret alone when there is nothing to change.
void rewrite(panelkit_old::VxText& field, const QString& text) {
    if (field.text() != text) field.setText(text);
}

}  // namespace

void ColorBoard::created() {
    bindField("okBtn", okBtn);
    bindField("cancelBtn", cancelBtn);
    bindField("textR", textR);
    bindField("textG", textG);
    bindField("textB", textB);
    bindField("textColor", textColor);
    bindField("textBorder", textBorder);
    bindField("colorBoarder", colorBoarder);
    bindHandler("onOkfun", &ColorBoard::onOkfun);
    bindHandler("onCancelfun", &ColorBoard::onCancelfun);
    bindHandler("onClose", &ColorBoard::onClose);
    loadOlderLayout("ColorBoard", [this] { built(); });
}

void ColorBoard::built() {
    if (!textR || !textG || !textB || !textColor || !textBorder || !colorBoarder) {
        return debugLog("ColorBoard", "the layout lacks a field");
    }
    const auto frame = emplaceChild<Sprite>();
    frame->graphics().lineStyle(2, FRAME_COLOR).drawRect(0, 0, FRAME.width(), FRAME.height());
    frame->setPosition(FRAME.topLeft());
    (_star = frame->emplaceChild<Shape>())->setPosition(STAR_CENTRE);
    styleLightButton(okBtn);
    styleLightButton(cancelBtn);

    for (const auto& field : {textR, textG, textB}) listen(*field, "0-9", &ColorBoard::componentTyped);
    listen(*textColor, "A-Fa-f0-9", &ColorBoard::hexTyped);
    listen(*textBorder, "0-9", &ColorBoard::borderTyped);
    colorBoarder->on(MouseEvent::CLICK, this, &ColorBoard::paletteClicked);

    // The width comes before `hexTyped`, which draws the star with it. A layout text that reads as
    // 0 gives the thinnest pen.
    const uint32_t laidOut = toUint32(textBorder->text());
    setAutoBorder(laidOut != 0 ? laidOut : THINNEST);
    hexTyped();
}

void ColorBoard::listen(panelkit_old::VxText& field, const QString& characters, void (ColorBoard::*typed)()) {
    field.textField()->setRestrict(characters);
    field.on(Event::CHANGE, this, typed);
}

void ColorBoard::setAutoColor(Rgb color) {
    _color = color;
    if (!_star) return;
    // Unpadded digits are enough: 0x00FF00 becomes "ff00", which `hexTyped` reads back as the same
    // colour. Six digits or fewer also mean full opacity.
    textColor->setText(QString::number(color, HEX));
    hexTyped();
}

void ColorBoard::setAutoBorder(uint32_t border) {
    _border = border;
    if (textBorder) rewrite(*textBorder, QString::number(border));
}

void ColorBoard::componentTyped() {
    _color = 0;
    for (const auto& field : {textR, textG, textB}) {
        // Limited while still a double, before it is narrowed to an integer. Typing 300, 16 and 0
        // gives 255, 16 and 0, hence 0xFF1000 and the text "ff1000".
        const uint32_t value = toUint32(std::min(toNumber(field->text()), FULL));
        rewrite(*field, QString::number(value));
        _color = _color << 8 | value;
    }
    // Padded, so that a low red keeps its place: 0x001000 is shown as "001000".
    textColor->setText(QString::number(_color, HEX).rightJustified(COLOR_DIGITS, '0'));
    drawStar();
}

void ColorBoard::hexTyped() {
    const QString digits = textColor->text().isEmpty() ? "0" : textColor->text().left(MOST_DIGITS);
    rewrite(*textColor, digits);
    // Digits in front of the last six are the opacity: "80ff0000" is red at 128 / 255, about 0.5.
    // An empty field counts as "0", opaque black, and digits after the eighth are dropped.
    _alpha = digits.size() > COLOR_DIGITS ? digits.chopped(COLOR_DIGITS).toUInt(nullptr, HEX) / FULL : 1;
    _color = digits.right(COLOR_DIGITS).toUInt(nullptr, HEX);
    textR->setText(QString::number(qRed(_color)));
    textG->setText(QString::number(qGreen(_color)));
    textB->setText(QString::number(qBlue(_color)));
    drawStar();
}

void ColorBoard::borderTyped() {
    // Just the first digit counts: "45" gives 4, "9" is brought down to 6, and an empty field
    // reads as 0 and is raised to 2. The field is rewritten with the result.
    setAutoBorder(std::clamp(textBorder->text().left(1).toUInt(), THINNEST, THICKEST));
    drawStar();
}

void ColorBoard::paletteClicked() {
    const auto& palette = colorBoarder->bitmapData();
    // The mouse position on the palette is used directly as the pixel to read. Without a picture
    // the click does nothing.
    if (palette) setAutoColor(palette->getPixel(toInt32(colorBoarder->mouseX()), toInt32(colorBoarder->mouseY())));
}

void ColorBoard::drawStar() {
    Graphics& pen = _star->graphics().clear().lineStyle(_border, _color, _alpha).moveTo(STAR_RADIUS, 0);
    // Corners are 36 degrees apart, with radius 15 at odd ones and 30 at even ones, which makes
    // five points. The tenth falls on the starting point (30, 0) and closes the outline.
    for (int corner = 1; corner <= STAR_CORNERS; ++corner) {
        const double angle = 2 * std::numbers::pi * corner / STAR_CORNERS;
        const double radius = corner % 2 == 1 ? STAR_RADIUS / 2 : STAR_RADIUS;
        pen.lineTo(radius * std::cos(angle), radius * std::sin(angle));
    }
}

void ColorBoard::onOkfun() {
    // Sent before the dialog leaves the display, so listeners run while it is still in place.
    dispatch(Event::SELECT);
    onClose();
}

void ColorBoard::dispose() {
    cancelCallbacks();
    removeChildren();
    // With these null, `setAutoColor` and `setAutoBorder` still store their values but touch no
    // widget.
    okBtn = cancelBtn = nullptr;
    textR = textG = textB = textColor = textBorder = nullptr;
    colorBoarder = nullptr;
    _star = nullptr;
    onClose();
}

}  // namespace melvix::classroom
