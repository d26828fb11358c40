#pragma once

#include <QString>

#include <optional>

#include "net/Callback.h"
#include "platform/core/Result.h"

namespace melvix::shell {

/// One report of a photo's way to the server. With no field set, nothing was sent: no photo was picked, it could
/// not be read, or it is too large.
struct PhotoReport {
    struct Progress {
        qint64 bytesSent;
        qint64 bytesTotal;
    };
    struct Info {
        QString type;  ///< the extension, with its dot
        QString fileName;
    };

    std::optional<Progress> progress;
    std::optional<Info> info;
    /// Comes with `info`, once: the server's text, or why there is none.
    std::optional<Result<QString>> reply;
};

using PhotoCallback = net::Callback<const PhotoReport&>;

/// Lets the user pick a photo of at most 100 KiB, and posts a private copy of it to `url`. It ends with `owner`.
void uploadPhoto(const Object* owner, const QString& url, const PhotoCallback& callback);

}  // namespace melvix::shell
