#include "platform/io/Host.h"

#include <QDesktopServices>
#include <QSysInfo>
#include <QUrl>

#include "platform/io/Urls.h"

namespace melvix::platform {
namespace {

BrowserOpener standIn;

}  // namespace

QString systemDescription() {
    return QSysInfo::prettyProductName();
}

bool runsOnPhone() {
    static const bool phone = QStringList{"android", "ios"}.contains(QSysInfo::productType());
    return phone;
}

bool openInBrowser(const QString& url) {
    if (!isWebUrl(url)) return false;
    return standIn ? standIn(url) : QDesktopServices::openUrl(QUrl(url));
}

void setBrowserOpener(BrowserOpener opener) {
    standIn = std::move(opener);
}

}  // namespace melvix::platform
