#include "panelkit/services/ResourceCenter.h"

namespace melvix::panelkit {

ResourceCenter& ResourceCenter::me() {
    static auto& instance = *new ResourceCenter(PASSWD);
    return instance;
}

void ResourceCenter::addLoadUIRes(const QString& url, net::LoadCallback complate, bool isPool, const QString& type) {
    _isLoading = "waiting";
    addLoad(url, std::move(complate), isPool, type);
}

void ResourceCenter::startLoad() {
    _batchSize = _waitList.size();
    _per = 0;
    _isLoading.clear();
    loadNext();
}

void ResourceCenter::onProgress(const ProgressEvent& event) {
    _batchSize = std::max({_batchSize, _waitList.size(), qsizetype(1)});
    const double inFlight = event.bytesTotal > 0 ? double(event.bytesLoaded) / double(event.bytesTotal) : 0;
    const double done = double(_batchSize - _waitList.size()) + inFlight;
    _per = uint32_t(100 * std::clamp(done / double(_batchSize), 0.0, 1.0));
    _dispatcher.dispatch(Event::CHANGE);
}

void ResourceCenter::complate() {
    _batchSize = 0;
    _dispatcher.dispatch(Event::COMPLETE);
}

}  // namespace melvix::panelkit
