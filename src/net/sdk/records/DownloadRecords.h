#pragma once

#include <QMap>

#include <any>

#include "net/loader/Resource.h"

namespace melvix::net {

struct DownloadinfoData {
    static constexpr auto FORMAT_TEXT = "text";
    static constexpr auto FORMAT_BINARY = "binary";
    static constexpr auto FORMAT_VARIABLES = "variables";

    int32_t uid = 0;
    QString path = "";
    QString urlPath = "";  ///< made from `path` when empty
    /// The caller's own. It has no effect: content is only ever shown, so there are no rights to give it.
    std::any context;
    QString dataFormat;  ///< null for a picture or movie; empty means text
};

/// What a download brought.
struct DownloadLoader {
    Resource data;  ///< `content`, `bytes` or `text`, by the format
    QMap<QString, QString> variables;
};

struct DownloadinfoBack {
    int32_t uid = 0;
    QString path = "";
    QString urlPath = "";
    DownloadLoader loader;
    QString msg;  ///< why it failed; null for success
};

}  // namespace melvix::net
