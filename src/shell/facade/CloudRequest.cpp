/*
 * Fetches a small file from the class cloud and hands its body to the caller, handling the wait
 * mask and the reporting of failures as `_waiting` asks. get() cancels the running fetch before it
 * starts the next.
 */
#include "shell/facade/CloudRequest.h"

#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"
#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {

void CloudRequest::get(const QString& url, Reply reply, Failed failed) {
    cancel();
    if (_waiting != Waiting::Unseen) MelvixOnline::me().maskMsg("正在获取，请稍后...");
    _fetch = Fetch::start(
        _owner, url,
        [waiting = _waiting, reply = std::move(reply), failed = std::move(failed),
         address = loggable(url)](const Result<QByteArray>& body) {
            // The mask goes before either callback runs, so a callback can put up a mask of its
            // own.
            if (waiting != Waiting::Unseen) MelvixOnline::me().maskMsg(std::nullopt);
            if (body) return reply(*body);
            if (failed) failed(body.failure());
            debugLog("CloudRequest", body.error());
            // `failed` adds to this report and does not replace it; only MaskedQuietly leaves it
            // out.
            if (waiting != Waiting::MaskedQuietly) {
                reportUncaught({UncaughtError::Kind::ErrorEvent, body.failure().userText("无法获取：" + address)});
            }
        },
        {.maxBytes = limits::MAX_SMALL_FILE_BYTES});
}

void CloudRequest::cancel() {
    if (_fetch) _fetch->cancel();
}

}  // namespace melvix::shell
