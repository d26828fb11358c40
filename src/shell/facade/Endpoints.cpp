/*
 * Derives the web addresses from one root and joins server-given paths to it. setWebRoot()
 * overwrites each address it derives, so a separate value for one of them must be set afterwards.
 */
#include "shell/facade/Endpoints.h"

#include <QUrl>

#include "platform/core/Log.h"

namespace melvix::shell {

void Endpoints::setWebRoot(const QString& root) {
    _webRoot = root.endsWith('/') ? root : root + '/';
    onlineServer = _webRoot;
    // Without the closing slash, so a path joined to it must bring its own.
    onlineResource = _webRoot.chopped(1);
    onlinePlay = _webRoot + "mobile.php";
    classList = _webRoot + "search_ke.php";
    onlinePlayNew = _webRoot + "get_conf.php";
    classify = _webRoot + "classify.php";
    versionAddress = _webRoot + "version.xml";
    packageAddress = _webRoot + "download.html";
    registrationPage = _webRoot + "register.html";
}

QString Endpoints::serverUrl(const QString& path) const {
    if (path.isEmpty()) return {};
    const QUrl server(onlineServer), whole(onlineServer + path);
    // Compares the joined address, not the path alone, because `onlineServer` can be set without a
    // closing slash and the path could then extend the host. The authority includes the port, so
    // another port is refused too.
    if (!server.host().isEmpty() && whole.isValid() && whole.authority() == server.authority())
        return onlineServer + path;

    debugLog("Endpoints", "refused a path that leaves the server: " + loggable(path));
    return {};
}

}  // namespace melvix::shell
