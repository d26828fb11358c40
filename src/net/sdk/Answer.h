#pragma once

#include <optional>

#include "net/Callback.h"

namespace melvix::net {

/// The one value that a web service hands to a callback: an error code, a progress value or a record. With none of
/// them, the reply was not JSON or made no sense.
template <class Record>
struct Answer {
    Ref<Record> record;
    int error = 0;                ///< negative; `TavoSDK::ERR` has its text
    std::optional<int> progress;  ///< from 0 to 100, from the upload alone
};

template <class Record>
using Back = Callback<const Answer<Record>&>;

/// Hears that a request did not get through. An operation that takes none tells nobody.
using ErrorBack = Callback<>;

}  // namespace melvix::net
