/*
 * Gives access to one shared object per service type through static accessors, which all go
 * through instance.
 */
#pragma once

#include "net/sdk/SdkSettings.h"
#include "net/sdk/services/ServiceClassList.h"
#include "net/sdk/services/ServiceComm.h"
#include "net/sdk/services/ServiceFileDownload.h"
#include "net/sdk/services/ServiceHanziVector.h"
#include "net/sdk/services/ServiceMaterialList.h"
#include "net/sdk/services/ServiceUser.h"

namespace melvix::net {

/// The settings and the services, each made on first use and kept for good.
class TavoSDK2SWF : public SdkSettings {
public:
    static ServiceUser& user() { return instance<ServiceUser>(); }
    static ServiceComm& comm() { return instance<ServiceComm>(); }
    static ServiceHanziVector& hanzi() { return instance<ServiceHanziVector>(); }
    static ServiceFileDownload& download() { return instance<ServiceFileDownload>(); }
    static ServiceClassList& classroom() { return instance<ServiceClassList>(); }
    static ServiceMaterialList& list() { return instance<ServiceMaterialList>(); }

protected:
    template <class T>
    static T& instance() {
        // There is one static for each T, so repeated calls give the same object. It is never
        // deleted, so references to it stay valid even while other statics are destroyed at exit.
        static auto& service = *new T;
        return service;
    }
};

}  // namespace melvix::net
