#pragma once

#include "net/Callback.h"
#include "shell/controls/Icon.h"

namespace melvix::shell {

/// The base of the control layers: constructed, added to the display, then built.
class OPT : public Sprite {
public:
    /// One button of a tool bar.
    struct IconRow {
        int face;
        QString title;
        QString tip;
        uint32_t id;
    };

    virtual void buildUI() {}
    virtual void dispose() {}

    /// `path` is the folder of the faces: "record" for the desktop's small ones, "touch" for the large ones.
    static Ref<Icon> configIcon(const IconRow& row, const net::Callback<Icon&>& pressed,
                                const QString& path = "record");
};

}  // namespace melvix::shell
