#pragma once

#include "net/sdk/records/Record.h"

namespace melvix::net {

struct CommDicListData {
    static constexpr auto toServer = "";
    static constexpr auto action = "diclist";

    QString tbname;

    Fields fields() { return {{"action", action}, {"tbname", &tbname}}; }
};

struct TypeData {
    int32_t id = 0;
    QString title;
};

struct CommDicListBack : Reply<CommDicListBack> {
    static constexpr auto NAME = "CommDicListBack";

    QString ret;
    JsonList list;  ///< each row is an id, a space and a title

    /// Null when `list` is. Built on first use, and then kept.
    const std::vector<TypeData>* dicList() const;
    /// A table for display.
    QString content() const;

    Fields fields() { return {{"ret", &ret}, {"list", &list}}; }

private:
    mutable std::optional<std::vector<TypeData>> _rows;
};

}  // namespace melvix::net
