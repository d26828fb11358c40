#pragma once

#include "net/loader/RequestLoader.h"

namespace melvix::net::web {

/// The queue that all web services but the upload share.
class StepLoader : public RequestLoader {
public:
    using RequestLoader::RequestLoader;

    static StepLoader& me() {
        static auto& instance = *new StepLoader(PASSWD);
        return instance;
    }
};

}  // namespace melvix::net::web
