/*
 * Keeps the items of a list in step with the rows that display them. An item may sit inside a
 * group, so _items records the items and _rows the objects laid out. Items that are a HoverFill
 * count as text and take the format; others keep their own look.
 */
#include "panelkit_core/widgets/ItemList.h"

namespace melvix::panelkit_core {

ItemList::ItemList(Ref<VerticalBox> rows) : _rows(std::move(rows)) {
    addChild(_rows);
}

void ItemList::append(const Ref<DisplayObject>& item, const Ref<DisplayObject>& row) {
    _items << item;
    _rows->addChild(row);
}

void ItemList::removeStuffByIndex(uint32_t index) {
    // A negative index becomes a huge unsigned number and is turned away here too.
    if (index >= _items.size()) return;
    const Ref<DisplayObject> item = _items.takeAt(index);
    // An item inside a group takes the whole group with it, so no empty row stays behind.
    _rows->removeChild(item->parent() == _rows.get() ? item : refOf(item->parent()));
}

void ItemList::removeAllStuff() {
    while (!_items.empty()) removeStuffByIndex(0);
    _selected = nullptr;
}

void ItemList::adoptFormat(const ListFormat& format) {
    _format = format;
    setBlockW(format.blockW);
}

void ItemList::setBlockW(uint32_t width) {
    _format.blockW = width;
    for (const auto& item : std::as_const(_items)) formatItem(item);
}

void ItemList::formatItem(const Ref<DisplayObject>& item) const {
    const auto fill = as<HoverFill>(item);
    if (!fill) return;
    as<TextWidget>(item)->setTextColor(_format.textColor);
    item->setWidth(_format.blockW);
    item->setHeight(_format.blockH > 0 ? _format.blockH : DEFAULT_ROW_HEIGHT);
    // This comes last because the fill is painted at once, from the text field's measures.
    fill->setHover(Rgb(_format.hoverColor), _format.hoverAlpha);
}

void ItemList::unhover(const Ref<DisplayObject>& item) {
    if (const auto fill = as<HoverFill>(item)) fill->unhover();
}

double ItemList::height() const {
    // Three items 20 high with a padding of 2 give 3 * 22 - 2 = 64, as no gap follows the last.
    return _items.empty() ? 0 : count() * (_items.front()->height() + padding()) - padding();
}

QVariant ItemList::value() const {
    if (!_selected) return {};
    return as<HoverFill>(_selected) ? as<Widget>(_selected)->data : _selected->name();
}

QString ItemList::lable() const {
    if (!_selected) return {};
    return as<HoverFill>(_selected) ? as<TextWidget>(_selected)->text() : _selected->name();
}

}  // namespace melvix::panelkit_core
