#pragma once

#include "panelkit/VxComponent.h"
#include "panelkit_core/widgets/ImageSlot.h"

namespace melvix::panelkit {

/// Loads its pictures through the kit's queue, without pooling them. One that cannot be loaded shows as black.
class VxImageBox : public panelkit_core::ImageSlot, public VxComponent {
public:
    explicit VxImageBox(Callback callback = {}, int width = DEFAULT_SIDE, int height = DEFAULT_SIDE,
                        bool transparent = false)
        : ImageSlot(std::move(callback), width, height, transparent) {}

    /// Loads nothing. "" makes the box ignore a picture that is on its way.
    void setUrl(const QString& url) { _url = url; }
    Ref<Widget> clone() override { return copiedInto(make<VxImageBox>()); }

protected:
    void loadLogo(const QString& url, PictureArrival arrival) override;
    void logoArrived(const Ref<BitmapData>& picture) override;
    Ref<panelkit_core::TextWidget> makeBadge(const QString& text, Rgb color) const override;
    void canvasCleared() override { removeChild(logoImg()); }
};

}  // namespace melvix::panelkit
