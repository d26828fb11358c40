#pragma once

#include <QString>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Whether `url` is http, https or rtmp, with a host. Ask before using any URL that came from a file or a peer: all
/// others would reach the device's own files.
bool isNetworkUrl(const QString& url);
/// The same for http and https alone.
bool isWebUrl(const QString& url);

/// The file that a file URL or a URL without a scheme names; empty for any other URL. A relative one counts from
/// `installedRoot`.
QString localPathOf(const QString& url);
QString fileUrlOf(const QString& absolutePath);

/// Where the installed files lie: the folder of the program, until a tool or a test names another.
QString installedRoot();
/// An empty text brings the default back.
void setInstalledRoot(const QString& folder);

}  // namespace melvix::platform
