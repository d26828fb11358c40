/*
 * Shows one picture on a ground of random colour, which stays visible until the picture has loaded
 * or if it fails. load() creates the loader on first use, its COMPLETE event leads to fitPicture,
 * and a click opens the target address if there is one.
 */
#include "shell/main/ScrollImageItem.h"

#include "panelkit_core/Widget.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/io/Host.h"

namespace melvix::shell {

ScrollImageItem::ScrollImageItem(int width, int height, int scaleXY) : _size(width, height), _scaleXY(scaleXY) {
    constexpr double colors = 0x1000000;
    graphics().beginFill(Rgb(Clock::random() * colors)).drawRect(0, 0, width, height).endFill();
}

void ScrollImageItem::load(const QString& url, const QString& targetUrl) {
    if (url.isEmpty()) return;
    _targetUrl = targetUrl;
    on(MouseEvent::CLICK, this, &ScrollImageItem::openTarget);
    if (!_loader) {
        _loader = emplaceChild<ContentLoader>();
        _loader->on(Event::COMPLETE, this, &ScrollImageItem::fitPicture);
        _loader->on(ErrorEvent::IO_ERROR, this, [this](ErrorEvent& event) {
            debugLog("ScrollImageItem", event.text);
            reportUncaught({UncaughtError::Kind::ErrorEvent, "图片无法显示：" + loggable(_url)});
        });
    }
    _url = url;
    _loader->load(url);
}

void ScrollImageItem::fitPicture() {
    const QSizeF picture = _loader->localBounds().size();
    // With FIT, a picture of 1500 by 500 in an item of 750 by 509 is shown at 750 by 250, scaled
    // by 0.5 both ways and centred in height. Otherwise it is stretched to the full 750 by 509.
    const QSizeF shown = _scaleXY == FIT ? picture.scaled(_size, Qt::KeepAspectRatio) : _size;
    _loader->setScale(shown.width() / picture.width(), shown.height() / picture.height());
    _loader->setPosition(panelkit_core::halved(_size.width() - shown.width()),
                         panelkit_core::halved(_size.height() - shown.height()));
}

void ScrollImageItem::openTarget() {
    if (!_targetUrl.isEmpty()) openInBrowser(_targetUrl);
}

void ScrollImageItem::unsetup() {
    const auto loader = std::exchange(_loader, nullptr);
    // There is no loader if nothing was loaded or unsetup has already run.
    if (!loader) return;
    loader->unload();
    removeChild(loader);
}

}  // namespace melvix::shell
