/*
 * Joins the command codec to the rest of the client: outgoing arguments pass through `TO_SERVER`,
 * incoming payloads through `TO_CLIENT` and on to `VxDecorder`. Both are checked against the
 * command table first, so a refused payload is neither written nor delivered.
 */
#include "net/media/Vxcode.h"

#include "net/media/VxDecorder.h"
#include "net/media/codec/CommandCodec.h"
#include "platform/core/Log.h"

namespace melvix::net {
namespace {

constexpr auto LOG = "Vxcode";

}  // namespace

bool Vxcode::encode(uint32_t code, ByteBuffer& frame, const QVariantList& arguments) {
    if (!TO_SERVER.knows(code)) {
        debugLog(LOG, "没有实现的接口方法：__" + hexOf(code));
        return false;
    }
    // The check precedes any writing, so after a refusal `frame` still holds what it held before.
    // The message names the code but none of the values.
    const auto written = TO_SERVER.writePayload(code, arguments, frame);
    if (!written) debugLog(LOG, written.error());
    return written.ok();
}

void Vxcode::decode(uint32_t code, ByteReader payload) {
    const auto data = TO_CLIENT.readPayload(code, payload);
    data ? VxDecorder::me().deliver(code, *data) : debugLog(LOG, data.error());
}

void Vxcode::dispose() {
    callback = nullptr;
    VxDecorder::me()._connection = false;
}

QString Vxcode::Error(int code) {
    switch (code) {
        case status::FAILED: return "操作失败，请稍后再试";
        case status::NO_SUCH_CLASS: return "没有找到这个课堂";
        case status::WRONG_PASSWORD: return "课堂密码不正确";
        case status::CLASS_FULL: return "课堂人数已满";
        case status::CLASS_ENDED: return "这堂课已经结束";
        case status::NOT_IN_CLASS: return "您还没有进入课堂";
        case status::NOT_ALLOWED: return "您没有权限进行这个操作";
        case status::NO_SUCH_USER: return "这位用户不在课堂里";
        case status::ALREADY_IN_CLASS: return "您的账号已经在课堂里了";
        case status::BAD_REQUEST: return "服务器无法处理这个请求";
        // Positive codes end up here too, so ask only about a status of 0 or less.
        default: return QString("服务器出错了（错误代码 %1）").arg(code);
    }
}

}  // namespace melvix::net
