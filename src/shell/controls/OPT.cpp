/*
 * Makes a tool-bar button without a label from one row of data.
 */
#include "shell/controls/OPT.h"

namespace melvix::shell {

Ref<Icon> OPT::configIcon(const IconRow& row, const net::Callback<Icon&>& pressed, const QString& path) {
    constexpr uint32_t desktopSize = 16, touchSize = 36;
    const uint32_t size = path == "record" ? desktopSize : touchSize;

    auto icon = make<Icon>(Icon::LESSION, false);
    icon->ID = row.id;
    icon->setSize(size, size);
    icon->setFace(QString("ui/icon/%1/%2.png").arg(path).arg(row.face));
    icon->openTip(row.title, row.tip);
    // The listener sits on the icon itself, so it captures a plain pointer; a Ref there would keep
    // the icon alive.
    icon->on(MouseEvent::CLICK, icon.get(), [pressed, self = icon.get()] { pressed(*self); });
    return icon;
}

}  // namespace melvix::shell
