#pragma once

#include <QString>

#include "net/sdk/SdkSettings.h"

namespace melvix::shell {

/// Where the platform's services are. The defaults name the development server.
class Endpoints {
public:
    Endpoints() { setWebRoot(net::SdkSettings::DEFAULT_WEB_ROOT); }

    /// The root of the web host, with a closing slash. Setting it points every address that lies there at it.
    const QString& webRoot() const { return _webRoot; }
    void setWebRoot(const QString& root);

    /// `onlineServer` followed by a path that a server gave. Empty for an empty path, and for one that would lead to
    /// another host.
    QString serverUrl(const QString& path) const;

    QString onlineServer;  ///< the class cloud: uploads, and the files of live classes
    QString onlineMedia = "rtmp://127.0.0.1:19350/MelvixOnline";
    QString onlinePlay;      ///< the lesson-configuration script
    QString onlineResource;  ///< what the paths of tile pictures count from
    QString classList;
    QString onlinePlayNew;
    QString classify;
    QString versionAddress;
    QString packageAddress;
    QString registrationPage;
    /// Where a lesson's configuration names the first, its files are fetched from the second. Both empty: as named.
    QString lessonHost;
    QString lessonHostReplacement;

private:
    QString _webRoot;
};

}  // namespace melvix::shell
