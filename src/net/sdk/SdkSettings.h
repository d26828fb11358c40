#pragma once

#include <QString>

namespace melvix::net {

/// The settings and error codes of the web-service client, which `TavoSDK2SWF` and `TavoSDK` both show.
struct SdkSettings {
    static constexpr int ERR_STLL_LOADING = -1;
    static constexpr int ERR_FILE_NOTEXIST = -2;
    static constexpr int ERR_MISSION_COMPLATE = -3;

    /// The development server.
    static constexpr auto DEFAULT_WEB_ROOT = "http://127.0.0.1:18750/";

    /// Whether requests and replies go to the debug log. Secrets never do.
    static inline bool DEBUG = true;
    static inline QString SERVER_ADDR = QString(DEFAULT_WEB_ROOT) + "vorn/";
    static inline QString SERVER_DOWNLOAD = QString(DEFAULT_WEB_ROOT) + "userpath/";
    static inline uint32_t APP_ID = 1000001;
    static inline QString SERVICE_DISTRIBUTION = "Distribution/";
    static inline QString SERVICE_MEDIA = "MaterialList/";
    /// Requests and replies are not enciphered.
    static constexpr auto RSA_KEY = "";

    /// Points `SERVER_ADDR` and `SERVER_DOWNLOAD` at the service host with this root URL.
    static void setWebRoot(const QString& root);

    static QString getPath(int32_t /*uid*/, const QString& path) { return path; }
    static QString ERR(int32_t id);
};

}  // namespace melvix::net
