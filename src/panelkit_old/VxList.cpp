#include "panelkit_old/VxList.h"

#include "panelkit_old/VxHoverText.h"
#include "panelkit_old/VxVBox.h"

namespace melvix::panelkit_old {

VxList::VxList() : ItemList(make<VxVBox>()) {
    on(MouseEvent::MOUSE_MOVE, this, &VxList::follow);
    on(MouseEvent::CLICK, this, [this](MouseEvent& event) { select(itemUnder(event)); });
}

void VxList::addStuff(const panelkit_core::Content& lable, const QVariant& data) {
    const auto* object = std::get_if<Ref<DisplayObject>>(&lable);
    const Ref<DisplayObject> item = object ? *object : makeItem(std::get<QString>(lable), data);
    if (!item) return;
    if (object) item->setName(data.toString());
    append(item, item);
}

Ref<DisplayObject> VxList::makeItem(const QString& text, const QVariant& data) const {
    const auto item = make<VxHoverText>(text, panelkit_core::WHITE);
    item->data = data;
    if (_format.blockW > 0) {
        formatItem(item);
        item->setFontSize(_format.fontSize);
    } else {
        item->autoGrow();
        item->setHover(Rgb(_format.hoverColor), _format.hoverAlpha);
    }
    return item;
}

Ref<DisplayObject> VxList::itemUnder(const MouseEvent& event) const {
    const double y = std::trunc(globalToLocal(event.stagePosition()).y());
    const auto spans = [y](const auto& item) { return item->y() < y && y < item->y() + item->height(); };
    const auto found = std::ranges::find_if(_items, spans);
    return found == _items.end() ? nullptr : *found;
}

void VxList::follow(MouseEvent& event) {
    const auto item = as<VxHoverText>(itemUnder(event));
    if (!item || item->isHover() || item == _selected) return;
    unhover(_selected);
    item->hover();
    _selected = item;
}

void VxList::select(const Ref<DisplayObject>& item) {
    if (!item) return;
    _selected = item;
    dispatch(Event::SELECT);
}

}  // namespace melvix::panelkit_old
