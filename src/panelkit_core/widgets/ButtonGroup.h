#pragma once

#include "panelkit_core/widgets/FlowBox.h"
#include "platform/core/Log.h"

namespace melvix::panelkit_core {

/// A kit's `FlyBox` that takes only its `Button`s, and sends CHANGE when a click picks another of them than before.
template <class FlyBox, class Button>
class ButtonGroup : public FlyBox, public IVxContainer, public IClearVirtualBackground {
public:
    explicit ButtonGroup(uint32_t maxWidth = 0) : FlyBox(maxWidth) {}

    void addItem(const Ref<Button>& item) { this->addChild(item); }
    /// Anything but a button is logged and stays outside.
    void insertChild(Ref<DisplayObject> child, int index) override {
        const auto button = as<Button>(child);
        if (!button) return debugLog("VxButtonGroup", "按钮组只能添加按钮对象");
        if (!_items.contains(button)) _items << button;
        FlyBox::insertChild(std::move(child), index);
    }

    /// The place of the member clicked last, or -1.
    int getSelectedID() const { return int(_items.indexOf(as<Button>(_lastSelectedItem.lock()))); }
    /// The number of members, whatever was set.
    uint32_t itemNum() const { return uint32_t(_items.size()); }
    void setItemNum(uint32_t count) { _itemNum = count; }

    void unsetup() override {
        FlyBox::unsetup();
        for (const auto& item : std::as_const(_items)) {
            item->unsetup();
            item->removeFromParent();
        }
    }

    void createBgShape(double width = 500, double height = 60) {
        this->graphics().beginFill(EDITOR_BACKGROUND).drawRect(0, 0, width, height).endFill();
        bgShapeFlg = 1;
    }
    void setEditorMode() override { createBgShape(); }
    void clearVirtualBackground() override {
        this->graphics().clear();
        bgShapeFlg = 0;
    }
    QString className() const override { return "VxButtonGroup"; }
    WrittenElement describe() override {
        return this->placedElement(className()).number("itemNum", itemNum()).children(this->describeChildren());
    }

    int bgShapeFlg = 0;  ///< 1 while the editor's background shows

protected:
    /// A click on any part of a member, its label too, counts for the member.
    void noteClick(MouseEvent& event) {
        auto* item = dynamic_cast<DisplayObject*>(event.target());
        while (item && item->parent() != this) item = item->parent();
        if (item == _lastSelectedItem.lock().get()) return;
        _lastSelectedItem = refOf(item);
        this->dispatch(Event::CHANGE);
    }

    QList<Ref<Button>> _items;

private:
    static constexpr Rgb EDITOR_BACKGROUND = 0x3E3E3E;

    std::weak_ptr<DisplayObject> _lastSelectedItem;
    uint32_t _itemNum = 0;
};

}  // namespace melvix::panelkit_core
