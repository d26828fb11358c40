/*
 * Draws the loading screen once, in its constructor: the ground, the easel above the middle and
 * the text field below it. Only the text of `msger` is left for others to set.
 */
#include "player/controls/VxBackground.h"

#include "platform/display/Shape.h"
#include "player/controls/Look.h"

namespace melvix::player {
namespace {

constexpr Rgb GROUND = 0xF1F1F1;
constexpr Rgb TEXT = 0x222222;
constexpr double TEXT_SIZE = 26;
constexpr double MARGIN = 60;

// Drawn around its own origin, so its position sets the middle of the drawing. The legs come first
// and start at the board's lower edge, y = 60.
Ref<Shape> easel() {
    const auto shape = make<Shape>();
    Graphics& graphics = shape->graphics();
    graphics.lineStyle(6, look::ACCENT).moveTo(-30, 60).lineTo(-50, 104).moveTo(30, 60).lineTo(50, 104);
    graphics.beginFill(0xFFFFFF).drawRoundRect(-90, -64, 180, 124, 24).endFill();
    graphics.beginFill(look::ACCENT).moveTo(-14, -26).lineTo(24, -2).lineTo(-14, 22).endFill();
    return shape;
}

}  // namespace

VxBackground::VxBackground(QSizeF size) {
    const QPointF middle(size.width() / 2, size.height() / 2);
    graphics().beginFill(GROUND).drawRect(0, 0, size.width(), size.height());
    addChild(easel())->setPosition(middle - QPointF(0, 90));

    msger->setName("msger");
    msger->setSelectable(false);
    msger->setWordWrap(true);
    msger->setDefaultTextFormat({.size = TEXT_SIZE, .color = TEXT, .align = TextAlign::Center});
    msger->setWidth(size.width() - 2 * MARGIN);
    // Leaves one margin above the text and one below: at a height of 667 the field runs from 393.5
    // to 607.
    msger->setHeight(middle.y() - 2 * MARGIN);
    addChild(msger)->setPosition(MARGIN, middle.y() + MARGIN);
}

}  // namespace melvix::player
