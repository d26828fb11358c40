/*
 * Derives the two service addresses from one root, and turns error codes into text for display.
 */
#include "net/sdk/SdkSettings.h"

namespace melvix::net {

void SdkSettings::setWebRoot(const QString& root) {
    // A root with or without its final slash gives the same folders.
    const QString folder = root.endsWith('/') ? root : root + '/';
    SERVER_ADDR = folder + "vorn/";
    SERVER_DOWNLOAD = folder + "userpath/";
}

QString SdkSettings::ERR(int32_t id) {
    switch (id) {
        case ERR_STLL_LOADING: return "正在等待服务器响应，请稍候再申请本接口";
        case ERR_FILE_NOTEXIST: return "文件不存在";
        default: return QString::number(id) + "错误代码尚未在SDK中定义";
    }
}

}  // namespace melvix::net
