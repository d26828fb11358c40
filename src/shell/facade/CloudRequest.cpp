#include "shell/facade/CloudRequest.h"

#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"
#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {

void CloudRequest::get(const QString& url, Reply reply, Action failed) {
    cancel();
    if (_waiting != Waiting::Unseen) MelvixOnline::me().maskMsg("正在获取，请稍后...");
    _fetch = Fetch::start(
        _owner, url,
        [waiting = _waiting, reply = std::move(reply), failed = std::move(failed)](const Result<QByteArray>& body) {
            const bool quietly = waiting == Waiting::MaskedQuietly;
            if (waiting != Waiting::Unseen) MelvixOnline::me().maskMsg(std::nullopt);
            if (body) return reply(*body);
            if (failed) failed();
            quietly ? debugLog("CloudRequest", body.error())
                    : reportUncaught({UncaughtError::Kind::ErrorEvent, body.error()});
        },
        {.maxBytes = limits::MAX_SMALL_FILE_BYTES});
}

void CloudRequest::cancel() {
    if (_fetch) _fetch->cancel();
}

}  // namespace melvix::shell
