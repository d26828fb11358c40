#include "panelkit_old/VxImageBox.h"

#include "panelkit_old/VxText.h"
#include "platform/core/Log.h"
#include "platform/movie/ContentLoader.h"

namespace melvix::panelkit_old {

void VxImageBox::loadLogo(const QString& url, PictureArrival arrival) {
    const auto loader = make<ContentLoader>();
    const auto deliver = [this, arrival] { arrival(as<ContentLoader>(std::exchange(_loader, nullptr))->bitmapData()); };
    loader->on(Event::COMPLETE, this, deliver);
    loader->on(ErrorEvent::IO_ERROR, this, deliver);
    loader->load(url);
    _loader = loader;
}

void VxImageBox::logoArrived(const Ref<BitmapData>& picture) {
    if (picture) {
        _url.clear();
        return fit(picture);
    }
    debugLog("VxImageBox", "  " + loggable(_url) + "   无法加载");
    draw();
}

Ref<panelkit_core::TextWidget> VxImageBox::makeBadge(const QString& text, Rgb color) const {
    return make<VxText>(text, color);
}

}  // namespace melvix::panelkit_old
