#pragma once

#include "panelkit_core/widgets/ImageSlot.h"
#include "panelkit_old/VxComponent.h"

namespace melvix::panelkit_old {

/// Loads its pictures by itself, outside the queue and the pool. `url` is the load in progress, or the one that failed.
class VxImageBox : public panelkit_core::ImageSlot, public VxComponent {
public:
    explicit VxImageBox(Callback callback = {}, int width = DEFAULT_SIDE, int height = DEFAULT_SIDE,
                        bool isAlpha = false)
        : ImageSlot(std::move(callback), width, height, isAlpha) {}

    Ref<Widget> clone() override { return copiedInto(make<VxImageBox>()); }

protected:
    void loadLogo(const QString& url, PictureArrival arrival) override;
    void logoArrived(const Ref<BitmapData>& picture) override;
    Ref<panelkit_core::TextWidget> makeBadge(const QString& text, Rgb color) const override;

private:
    Ref<DisplayObject> _loader;
};

}  // namespace melvix::panelkit_old
