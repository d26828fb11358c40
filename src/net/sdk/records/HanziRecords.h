#pragma once

#include "net/sdk/records/Record.h"

namespace melvix::net {

struct HanziData {
    static constexpr auto action = "get";

    QString hanzi = "";

    Fields fields() { return {{"hanzi", &hanzi}, {"action", action}}; }
};

struct HanziBack : StatusReply<HanziBack> {
    static constexpr auto NAME = "HanziBack";

    Xml xml;  ///< the stroke description; null when the reply has none, or a damaged one

    Fields fields() { return with({{"xml", &xml}}); }
};

}  // namespace melvix::net
