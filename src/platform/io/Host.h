#pragma once

#include <QString>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// The operating system's name and version.
QString systemDescription();
bool runsOnPhone();

/// Shows a web page in the user's browser. Anything but an http or https URL is refused.
bool openInBrowser(const QString& url);

using BrowserOpener = std::function<bool(const QString& url)>;
/// For tests: takes the place of the browser, until an empty one is set.
void setBrowserOpener(BrowserOpener opener);

}  // namespace melvix::platform
