#pragma once

#include "net/loader/RequestLoader.h"

namespace melvix::net::upload {

/// The upload service's own queue.
class StepLoader : public RequestLoader {
public:
    using RequestLoader::RequestLoader;

    static StepLoader& me() {
        static auto& instance = *new StepLoader(PASSWD);
        return instance;
    }
};

}  // namespace melvix::net::upload
