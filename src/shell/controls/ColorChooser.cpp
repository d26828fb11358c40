/*
 * Paints a patch in the chosen colour and a palette that is a child only while it is open, so
 * containment serves as the open state. A click on the patch toggles the palette; a click on a
 * cell sets the value and sends the change. While the palette is open, a stage listener closes it.
 */
#include "shell/controls/ColorChooser.h"

#include "platform/display/Stage.h"

namespace melvix::shell {
namespace {

// Listed row by row. The count must stay a multiple of COLUMNS, because the palette's height
// counts whole rows only.
constexpr std::array<Rgb, 24> COLORS{
    0x000000, 0x777777, 0xB71C1C, 0xE65100, 0xF9A825, 0x1B5E20, 0x0D47A1, 0x4A148C,
    0x444444, 0xBBBBBB, 0xFF0000, 0xFB8C00, 0xFFEB3B, 0x2E9E4F, 0x0000FF, 0x8E24AA,
    0x5D4037, 0xFFFFFF, 0xF48FB1, 0xFFCC80, 0xFFF59D, 0xA5D6A7, 0x64B5F6, 0xCE93D8,
};
constexpr int COLUMNS = 8;
constexpr double CELL = 26;
constexpr double GAP = 4;
constexpr double CORNER = 10;
constexpr Rgb EDGE = 0xC5CBD3;
constexpr uint32_t TIP_WIDTH = 100;

void paintPatch(Sprite& patch, QSizeF size, Rgb color) {
    patch.graphics().clear().lineStyle(1, EDGE).beginFill(color);
    patch.graphics().drawRoundRect(0, 0, size.width(), size.height(), CORNER).endFill();
}

}  // namespace

ColorChooser::ColorChooser(Rgb value) {
    setValue(value);
    buildPalette();
    _patch->setButtonMode(true);
    _patch->on(MouseEvent::CLICK, this, &ColorChooser::toggle);
    // Also drops the listener that an open palette has on the stage.
    on(Event::REMOVED_FROM_STAGE, this, &ColorChooser::close);
}

void ColorChooser::setValue(Rgb value) {
    paintPatch(*_patch, SIZE, _value = value);
}

void ColorChooser::buildPalette() {
    // The distance to the cell after that many others: 0 gives 4 and 1 gives 34. Eight columns and
    // three rows make the palette 244 by 94, placed at y = -98.
    const auto offset = [](size_t cells) { return GAP + double(cells) * (CELL + GAP); };
    const QSizeF size(offset(COLUMNS), offset(COLORS.size() / COLUMNS));
    paintPatch(*_palette, size, 0xFFFFFF);
    _palette->setY(-size.height() - GAP);

    for (size_t index = 0; index < COLORS.size(); ++index) {
        const auto cell = _palette->emplaceChild<Sprite>();
        paintPatch(*cell, {CELL, CELL}, COLORS[index]);
        cell->setPosition(offset(index % COLUMNS), offset(index / COLUMNS));
        cell->setButtonMode(true);
        cell->on(MouseEvent::CLICK, this, [this, index] {
            setValue(COLORS[index]);
            dispatch(Event::CHANGE);
        });
    }
}

void ColorChooser::toggle() {
    if (isOpen() || !stage()) return close();
    addChild(_palette);
    stage()->on(MouseEvent::CLICK, &_watching, [this](const Event& click) {
        // Clicks on the patch are left to toggle; otherwise the click that opens the palette could
        // travel on to the stage and close it at once.
        if (click.target() != _patch.get()) close();
    });
}

void ColorChooser::close() {
    _watching.cancelCallbacks();
    removeChild(_palette);
}

void ColorChooser::openTip(const QString& title, const QString& text) {
    _patch->on(MouseEvent::MOUSE_OVER, this, [=] {
        if (APP) APP->showTip(title, text, TIP_WIDTH);
    });
    _patch->on(MouseEvent::MOUSE_OUT, this, [] {
        if (APP) APP->closeTip();
    });
}

}  // namespace melvix::shell
