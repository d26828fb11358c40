#pragma once

#include "net/loader/SerialLoader.h"

namespace melvix::net::older {

/// The loader of the older panel kit and the older screens. Of a failure, a requester hears nothing
/// unless it gives `error`, as the queue of layouts must in order to go on.
class StepLoader : public SerialLoader {
public:
    explicit StepLoader(const void* passwd = nullptr) : SerialLoader(passwd, Repeats::FetchedAgain) {}

    static StepLoader& me() {
        static auto& instance = *new StepLoader(PASSWD);
        return instance;
    }

    /// A pooled URL is answered before this returns. Throws for an empty one.
    void addLoad(const QString& url, LoadCallback complate, bool isPool = true, const QString& type = TYPE_BITMAP,
                 Callback<> error = {}) {
        request({url, std::move(complate), isPool, type, std::move(error)});
    }
};

}  // namespace melvix::net::older
