#pragma once

#include "devserver/web/WebServer.h"

namespace melvix::devserver {

/// Has `web` answer every web service under "vorn/". The data is that of `contentFolder`: `settings.json` with the
/// accounts, and the files in `vorn/`. Each is read on first use; what requests change is kept in memory only, but
/// for uploads, which go to `web/userpath/`.
void addVornServices(WebServer& web, const QString& contentFolder);

}  // namespace melvix::devserver
