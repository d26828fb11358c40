/*
 * Starts the loading of an atlas, whose description and sheet are queued together and passed to
 * `UiResource` as they arrive. All callbacks hang on one shared object, so cancelling that
 * object's callbacks ends them together.
 */
#include "panelkit/VxStyle.h"

#include "panelkit/services/ResourceCenter.h"
#include "panelkit/services/UiResource.h"

namespace melvix::panelkit {

void VxStyle::initUI(const QString& src, std::function<void(const QString&)> onReady,
                     std::function<void(uint32_t)> onProgress, Action onError) {
    // The object is never destroyed, so the callbacks that capture it by reference can run at any
    // later time.
    static auto& loading = *new Object;
    loading.cancelCallbacks();
    // Set before the load starts, so that it is in place when the files arrive.
    UiResource::me().setReady(std::move(onReady));

    // The callbacks belong to this batch: the resource center goes on serving the loads of others.
    ResourceCenter& center = ResourceCenter::me();
    center.dispatcher().on(Event::COMPLETE, &loading, [] { loading.cancelCallbacks(); });
    if (onProgress)
        center.dispatcher().on(Event::CHANGE, &loading,
                               [&center, onProgress = std::move(onProgress)] { onProgress(center.per()); });

    const auto arrived = [onError = std::move(onError)](const net::Resource& file) {
        if (!file || ResourceCenter::isPlaceholder(file)) return onError ? onError() : void();
        // A file with a bitmap is the sheet; one without is taken as the description.
        file.bitmapData() ? UiResource::me().setBitmapdata(file.bitmapData()) : UiResource::me().setConf(file.text());
    };
    center.addLoadUIRes(src + ".xml", {&loading, arrived}, true, center.TYPE_STRING);
    center.addLoadUIRes(src + ".png", {&loading, arrived}, true, center.TYPE_BITMAP);
    center.startLoad();
}

}  // namespace melvix::panelkit
