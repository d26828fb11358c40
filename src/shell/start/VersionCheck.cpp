/*
 * Fetches the version file, compares its number with OWN_VERSION and tells listeners by events.
 * OPEN goes out before the file is parsed and CHANGE after the comparison, so a file that is no
 * XML brings OPEN alone.
 */
#include "shell/start/VersionCheck.h"

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/core/Xml.h"
#include "platform/io/Fetch.h"
#include "platform/io/Host.h"
#include "shell/facade/Melvix.h"

namespace melvix::shell {
namespace {

constexpr int MASK_SECONDS = 20;

}  // namespace

void VersionCheck::run() {
    _application.maskMsg("正在验证版本信息...", MASK_SECONDS);
    Fetch::start(this, _application.versionAddress, [this](const Result<QByteArray>& file) { read(file); },
                 {.maxBytes = limits::MAX_SMALL_FILE_BYTES});
}

void VersionCheck::read(const Result<QByteArray>& file) {
    _application.maskMsg(std::nullopt);
    if (!file) {
        // Accepting runs the whole check again; meanwhile CHANGE goes out with the state still at
        // NotRun.
        _application.msg("验证版本失败！是否重试？", box::QUESTION, guard([this] { run(); }));
        return dispatch(Event::CHANGE);
    }
    dispatch(Event::OPEN);
    const auto root = Xml::parse(*file);
    // Reported as a failure of reading the file: nothing was thrown.
    if (!root) {
        debugLog("VersionCheck", root.error());
        return reportUncaught(
            {UncaughtError::Kind::ErrorEvent, "版本文件的格式不对：" + loggable(_application.versionAddress)});
    }

    // Versions compare as decimal numbers, not part by part: "1.2" is newer than 1.15, while
    // "1.15" itself passes.
    _state = OWN_VERSION < toNumber(root->child("version").text()) ? State::NewerFound : State::Passed;
    if (_state == State::NewerFound) offerUpdate();
    dispatch(Event::CHANGE);
}

void VersionCheck::offerUpdate() {
    _application.msg("发现新的版本，是否需要下载更新？", box::QUESTION, guard([this] {
                         openInBrowser(_application.packageAddress);
                         _application.exit();
                     }));
}

}  // namespace melvix::shell
