#pragma once

#include "net/loader/SerialLoader.h"

namespace melvix::net::older {

/// The loader of the older panel kit and the older screens. A requester hears nothing of a failure.
class StepLoader : public SerialLoader {
public:
    explicit StepLoader(const void* passwd = nullptr) : SerialLoader(passwd, Repeats::FetchedAgain) {}

    static StepLoader& me() {
        static auto& instance = *new StepLoader(PASSWD);
        return instance;
    }

    /// A pooled URL is answered before this returns. Throws for an empty one.
    void addLoad(const QString& url, LoadCallback complate, bool isPool = true, const QString& type = TYPE_BITMAP) {
        request({url, std::move(complate), isPool, type});
    }
};

}  // namespace melvix::net::older
