/*
 * Draws one labelled tag that can be marked as selected. Size, text and selection are kept in
 * members and may be set before the layout has loaded; `created` applies size and text once the
 * parts exist. Selecting paints a green background, turns the text white and fades in a shadow.
 */
#include "shell/older/TypeItem.h"

#include "platform/core/Tween.h"

namespace melvix::shell::playui {
namespace {

constexpr double SHADOW_SECONDS = 0.1;

/// From 0, no shadow, to 1.
const TweenProperty SHADOW{[](Object&) { return 0.0; },
                           [](Object& tag, double share) {
                               // The tween starts from the getter's 0, and all values grow
                               // together: a share of 0.5 passes 2, 0.5, 4 and 4.
                               static_cast<TypeItem&>(tag).setFilters(
                                   {Filter::dropShadow(4 * share, 90, 0x000033, share, 8 * share, 8 * share)});
                           }};

}  // namespace

TypeItem::TypeItem() : LayoutScreen(203, 40) {
    // Makes the tag itself the target of clicks on its text or background, which
    // `ScrollList::choose` needs to find it among its items.
    setMouseChildren(false);
    bindField("mirBg", _mirBg);
    bindField("nameT", _nameT);
}

void TypeItem::created() {
    loadOlderLayout("asset/ui/tavo/conf/typeitem.vxui", [this] {
        resize(_size.width(), _size.height());
        showLable();
    });
}

void TypeItem::resize(int w, int h) {
    _size = {w, h};
    if (_mirBg) _mirBg->setSize(w, h);
    // The text starts at its own y within the tag, so its height is cut by that much to end at the
    // lower edge.
    if (_nameT) _nameT->setSize(w, h - _nameT->y());
}

void TypeItem::setLable(const QString& text) {
    _lable = text;
    showLable();
}

void TypeItem::showLable() {
    if (!_nameT) return;
    _nameT->setTextColor(_selected ? 0xFFFFFF : 0x222222);
    _nameT->setText(_lable);
}

void TypeItem::setSelected(bool selected) {
    // Setting the same state again changes nothing, so the shadow does not start over.
    if (std::exchange(_selected, selected) == selected) return;
    // A shadow still fading in would otherwise put its filter back after the filters are emptied.
    Tween::stop(this);
    graphics().clear();
    setFilters({});
    showLable();
    if (!selected) return;
    graphics().beginFill(0x1A8D43).drawRect(0, 0, _size.width(), _size.height()).endFill();
    Tween::start(this, SHADOW_SECONDS).to(SHADOW, 1);
}

}  // namespace melvix::shell::playui
