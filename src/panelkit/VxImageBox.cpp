/*
 * Fetches the box's picture through the shared step loader, puts a black square in place of a
 * missing one and makes badges as the kit's own text.
 */
#include "panelkit/VxImageBox.h"

#include "net/loader/newer/StepLoader.h"
#include "panelkit/VxText.h"

namespace melvix::panelkit {

void VxImageBox::loadLogo(const QString& url, PictureArrival arrival) {
    // The callback is moved into the lambda because the load can outlive this call.
    const auto deliver = [arrival = std::move(arrival)](const net::Resource& logo) { arrival(logo.bitmapData()); };
    net::newer::StepLoader::me().addLoad(url, {this, deliver}, false);
}

void VxImageBox::logoArrived(const Ref<BitmapData>& picture) {
    fit(picture ? picture : make<BitmapData>(DEFAULT_SIDE, DEFAULT_SIDE, OPAQUE_BLACK));
}

Ref<panelkit_core::TextWidget> VxImageBox::makeBadge(const QString& text, Rgb color) const {
    return make<VxText>(text, color);
}

}  // namespace melvix::panelkit
