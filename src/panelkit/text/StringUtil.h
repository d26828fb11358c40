#pragma once

#include "panelkit_core/text/SpaceOperations.h"

namespace melvix::panelkit {

class StringUtil final : public panelkit_core::SpaceOperations<panelkit_core::isPlainSpace> {
public:
    /// Lower case, but for the first word character and the first "I".
    static QString properCase(const QString& text);
};

}  // namespace melvix::panelkit
