#pragma once

#include "net/sdk/TavoSDK2SWF.h"
#include "net/sdk/services/ServiceFileUpload.h"

namespace melvix::net {

/// The application's entry to the platform's web services.
///
///     TavoSDK::user().login(account, password, {this, [this](const Answer<UserLoginBack>& answer) { ... }});
class TavoSDK : public TavoSDK2SWF {
public:
    static ServiceFileUpload& upload() { return instance<ServiceFileUpload>(); }
};

}  // namespace melvix::net
