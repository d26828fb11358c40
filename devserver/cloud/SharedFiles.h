#pragma once

#include "devserver/web/WebServer.h"

namespace melvix::devserver {

/// Takes the photos and files that pupils post to the root of the class cloud, and serves them under "shared/".
/// They are kept in memory, until the server ends.
void addSharedFiles(WebServer& web);

}  // namespace melvix::devserver
