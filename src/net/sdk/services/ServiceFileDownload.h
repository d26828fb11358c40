#pragma once

#include <deque>

#include "net/loader/ResourceDecoder.h"
#include "net/sdk/Service.h"
#include "net/sdk/records/DownloadRecords.h"

namespace melvix::net {

/// Loads any URL, one at a time in the order of the calls, apart from the other services' queue.
class ServiceFileDownload : public Service {
public:
    /// Every load ends with one record, also a failed one. Fills in the URL and the format of `data`.
    void load(const Ref<DownloadinfoData>& data, const Back<DownloadinfoBack>& back);

private:
    struct Load {
        DownloadinfoData data;
        Back<DownloadinfoBack> back;
    };

    void startFirst();
    void finishFirst(const Result<Resource>& resource);

    std::deque<Load> _loads;  ///< the first is in flight
    ResourceDecoder _decoder;
};

}  // namespace melvix::net
