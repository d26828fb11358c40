#pragma once

#include "classroom/dialogs/ButtonLabels.h"
#include "shell/controls/LayoutScreen.h"

namespace melvix::classroom {

/// The frame around a character's animation, with a button for each way of writing it.
class HanziComponent : public shell::LayoutScreen {
public:
    static constexpr QSizeF SIZE{325, 395};

    HanziComponent() : LayoutScreen(SIZE.width(), SIZE.height()) {}

    /// Whatever its layout holds.
    double width() const override { return SIZE.width(); }
    double height() const override { return SIZE.height(); }

    void addHanzi(Ref<DisplayObject> child) { _content->addChild(std::move(child)); }
    /// The first that was added, or null.
    Ref<DisplayObject> getHanzi() const { return _content->getChildAt(0); }
    void removeHanzi() { _content->removeChildren(); }
    void removeMe() { removeFromParent(); }

    void onZhubi() {
        if (ZhubiFunction) ZhubiFunction();
    }
    void onLianbi() {
        if (LianbiFunction) LianbiFunction();
    }

    Action ZhubiFunction;   ///< stroke by stroke
    Action LianbiFunction;  ///< the whole character
    Ref<panelkit_old::VxButton> zhubiBtn;
    Ref<panelkit_old::VxButton> lianbiBtn;

protected:
    void created() override {
        bindField("zhubiBtn", zhubiBtn);
        bindField("lianbiBtn", lianbiBtn);
        bindHandler("onZhubi", &HanziComponent::onZhubi);
        bindHandler("onLianbi", &HanziComponent::onLianbi);
        loadOlderLayout("hanziComponent", [this] {
            styleLightButton(zhubiBtn);
            styleLightButton(lianbiBtn);
            addChild(_content)->setPosition(CONTENT_CORNER);
        });
    }

private:
    static constexpr QPointF CONTENT_CORNER{12, 35};

    const Ref<Sprite> _content = make<Sprite>();
};

}  // namespace melvix::classroom
