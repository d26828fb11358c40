#pragma once

#include "net/loader/SerialLoader.h"

namespace melvix::net {

/// A loader for web services: it reports failures, and one fetch answers all who wait for its URL.
class RequestLoader : public SerialLoader {
public:
    explicit RequestLoader(const void* passwd = nullptr) : SerialLoader(passwd, Repeats::AnsweredTogether) {}

    /// A pooled URL is answered before this returns. Throws for an empty one.
    void addLoad(const QString& url, LoadCallback complate, bool isPool = true, const QString& type = TYPE_STRING,
                 Callback<> error = {}) {
        request({url, std::move(complate), isPool, type, std::move(error)});
    }
};

}  // namespace melvix::net
