#pragma once

#include "platform/io/Fetch.h"

namespace melvix::shell {

/// Asks a script of the class cloud, one request at a time: a new one abandons the one that is running. It is a
/// member of the screen that it serves, and ends with it.
class CloudRequest {
public:
    using Reply = std::function<void(const QByteArray& body)>;
    using Failed = std::function<void(const Failure& failure)>;

    enum class Waiting {
        Unseen,  ///< nothing shows; a failure goes to the report of uncaught errors
        /// Under the mask, which the end of the request removes, so that the report of a failure can be answered at
        /// once. Only a request that is still running when the mask times out is told as a time-out.
        Masked,
        MaskedQuietly,  ///< under the mask, removed alike; a failure is only logged
    };

    CloudRequest(const Object* owner, Waiting waiting) : _owner(owner), _waiting(waiting) {}

    /// `failed` hears of a failure too.
    void get(const QString& url, Reply reply, Failed failed = {});
    void cancel();

private:
    const Object* _owner;
    Waiting _waiting;
    Ref<Fetch> _fetch;
};

}  // namespace melvix::shell
