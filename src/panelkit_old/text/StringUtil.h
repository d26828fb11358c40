#pragma once

#include "panelkit_core/text/SpaceOperations.h"

namespace melvix::panelkit_old {

class StringUtil final : public panelkit_core::SpaceOperations<panelkit_core::isSpaceOrVerticalTab> {
public:
    /// Lower case, but for the start of every sentence and every "I".
    static QString properCase(const QString& text);
};

}  // namespace melvix::panelkit_old
