#pragma once

#include <QString>

namespace melvix::net {

/// A request or reply as it may be logged: the values of secret keys are replaced, also where it is not sound JSON.
QString maskSecrets(const QString& json);

}  // namespace melvix::net
