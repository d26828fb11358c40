/*
 * Builds the rows of a list and turns pointer and key events into highlighting and selection.
 * Added content becomes a text row, a given object or a separator, and rows and separators take
 * their size from the shared `_format`. The pointer's path is move, press, release: a move
 * highlights a row, a press remembers it, and only a release over that same row selects it. The
 * arrow keys reach `select` directly, so both ways end in the same SELECT event.
 */
#include "panelkit/VxList.h"

#include "panelkit/VxBitmap.h"
#include "panelkit/VxMirrorLoop.h"
#include "panelkit/VxVBox.h"

namespace melvix::panelkit {

namespace {

constexpr uint32_t SEPARATOR_CAP = 5;
constexpr double MARKER_INSET = 10;

bool isList(const QVariant& data) {
    return data.typeId() == QMetaType::QVariantList || data.typeId() == QMetaType::QStringList;
}

}  // namespace

VxList::VxList() : ItemList(make<VxVBox>()) {
    on(MouseEvent::MOUSE_MOVE, this, &VxList::moved);
    on(MouseEvent::MOUSE_DOWN, this, &VxList::pressed);
    on(KeyEvent::KEY_DOWN, this, &VxList::keyPressed);
}

void VxList::setFormat(uint32_t blockW, uint32_t blockH, OptionalRgb textColor, OptionalRgb hoverColor,
                       double hoverAlpha, uint32_t textSize, double padding) {
    adoptFormat({blockW, blockH, textColor, hoverColor, hoverAlpha, textSize});
    // This must follow `adoptFormat`, which sets the padding back to `DEFAULT_GAP`.
    _rows->setPadding(padding);
}

void VxList::adoptFormat(const panelkit_core::ListFormat& format) {
    panelkit_core::ListFormat resolved = format;
    if (format.textColor == NO_COLOR) resolved.textColor = OptionalRgb(VxStyle::default_lable_color);
    if (format.hoverColor == NO_COLOR) resolved.hoverColor = VxStyle::default_hover_bg;
    // Nothing here turns this off again, so a later format with a fixed width still fits rows to
    // their text.
    if (format.blockW == 0) _autoFit = true;
    _rows->setPadding(DEFAULT_GAP);
    ItemList::adoptFormat(resolved);
}

void VxList::addStuff(const panelkit_core::Content& lable, const QVariant& data) {
    Ref<DisplayObject> item;
    if (const auto* text = std::get_if<QString>(&lable)) {
        if (!text->isEmpty()) item = makeItem(*text, data);
    } else if ((item = std::get<Ref<DisplayObject>>(lable))) {
        item->setName(data.toString());
    }
    // Both an empty text and a null object end here.
    if (!item) return addSeparator();

    append(item, isList(data) && !_marker.url.isEmpty() ? withMarker(item) : item);
}

void VxList::addSeparator() {
    if (_line.url.isEmpty()) return;
    const auto separator = _rows->emplaceChild<VxMirrorLoop>();
    separator->init(_line.url, SEPARATOR_CAP, VxMirrorLoop::XLOOP, _line.nameString);
    separator->setX(_leftPadding);
    sizeSeparator(*separator);
}

void VxList::sizeSeparator(Widget& separator) const {
    // The subtraction is done in double because both values are unsigned: a width of 120 with a
    // padding of 10 gives 110, and a padding of 130 gives 0 instead of wrapping round.
    separator.setSize(std::max(0.0, double(_format.blockW) - _leftPadding), separator.height());
}

Ref<VxHoverText> VxList::makeItem(const QString& text, const QVariant& data) {
    const auto item = make<VxHoverText>(text, panelkit_core::WHITE);
    item->data = data;
    // The padding has to be set before `fitToText`, since `autoGrow` counts it in the row's width.
    item->setLeftPadding(_leftPadding);
    item->setTextColor(_format.textColor);
    if (_autoFit) {
        fitToText(*item);
    } else {
        item->setSize(_format.blockW, _format.blockH);
        item->setFontSize(_format.fontSize);
    }
    item->setHover(Rgb(_format.hoverColor), _format.hoverAlpha);
    return item;
}

// Raises a narrow row to the least width, then widens the list if the row still exceeds it. With a
// least width of 120 and a list width of 100, a text row of 90 becomes 120 and so does the list.
void VxList::fitToText(VxHoverText& item) {
    item.autoGrow();
    if (item.width() < VxStyle::default_list_minwidth) item.setSize(VxStyle::default_list_minwidth, DEFAULT_ROW_HEIGHT);
    if (item.width() <= _format.blockW) return;

    setBlockW(uint32_t(item.width()));
    for (const auto& row : _rows->children()) {
        // Separators were sized for the old width and must follow. A loop strip that was added as
        // an item is left as it is.
        if (const auto separator = as<VxMirrorLoop>(row); separator && !_items.contains(row)) sizeSeparator(*separator);
    }
}

Ref<DisplayObject> VxList::withMarker(const Ref<DisplayObject>& item) const {
    const auto group = make<Sprite>();
    group->addChild(item);
    const auto marker = group->emplaceChild<VxBitmap>();
    marker->init(_marker.url, _marker.nameString);
    marker->setPosition(_format.blockW - MARKER_INSET, panelkit_core::halved(item->height() - marker->height()));
    return group;
}

void VxList::drawBackground(Rgb background, double alpha, Rgb line) {
    graphics().lineStyle(1, line).beginFill(background, alpha).drawRect(0, 0, _format.blockW, height()).endFill();
}

Ref<VxHoverText> VxList::itemUnder(const MouseEvent& event) const {
    for (const auto& item : _items) {
        if (!item->hitTestPoint(event.stagePosition())) continue;
        if (auto text = as<VxHoverText>(item)) return text;
    }
    // Objects that are not text rows are passed over, so the pointer neither highlights nor
    // selects them.
    return nullptr;
}

void VxList::moved(MouseEvent& event) {
    // While a row is held down, moves change no highlight and send no CHANGE.
    const auto item = _pressed ? nullptr : itemUnder(event);
    if (!item) return;
    if (!item->isHover() && item != _hovered) {
        unhover(std::exchange(_hovered, item));
        item->hover();
    }
    dispatch(Event::CHANGE);
}

void VxList::pressed(MouseEvent& event) {
    _pressed = itemUnder(event);
    on(MouseEvent::MOUSE_UP, this, &VxList::letGo);
}

void VxList::letGo(MouseEvent& event) {
    off(MouseEvent::MOUSE_UP, this, &VxList::letGo);
    if (const auto item = itemUnder(event); item && item == _pressed) select(item);
    // The selected row keeps its highlight when the pointer leaves it on release.
    if (_hovered != _selected) unhover(_hovered);
    _pressed = _hovered = nullptr;
}

void VxList::keyPressed(KeyEvent& event) {
    if (event.keyCode != key::UP && event.keyCode != key::DOWN) return;
    // A place outside the list gives null, so Up on the first row asks for -1 and changes nothing.
    const Ref<DisplayObject> next = _items.value(index() + (event.keyCode == key::UP ? -1 : 1));
    if (!next) return;
    select(next);
    _pressed = _hovered = nullptr;
}

void VxList::select(const Ref<DisplayObject>& item) {
    // The old row loses its highlight before the new one gets its own, so selecting the same row
    // again leaves it highlighted.
    unhover(std::exchange(_selected, item));
    if (const auto text = as<VxHoverText>(item); text && _selectedColor != NO_COLOR) text->hover(_selectedColor);
    dispatch(Event::SELECT);
}

}  // namespace melvix::panelkit
