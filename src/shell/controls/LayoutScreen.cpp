/*
 * Asks one of two layout kits to build a file into this screen, and hands it the guarded callback.
 */
#include "shell/controls/LayoutScreen.h"

#include "panelkit/VxComponent.h"
#include "panelkit_old/VxComponent.h"

namespace melvix::shell {

QString layoutPath(const QString& name) {
    return "ui/vxui/config/" + name + ".vxui";
}

void LayoutScreen::loadLayout(const QString& name, Action built) {
    panelkit::VxComponent::getComponentByURL(layoutPath(name), this, guard(std::move(built)));
}

void LayoutScreen::loadOlderLayout(const QString& path, Action built) {
    // A slash marks a whole path; a bare "AlertWin" becomes "ui/vxui/config/AlertWin.vxui".
    panelkit_old::VxComponent::getComponentByURL(path.contains('/') ? path : layoutPath(path), this,
                                                 guard(std::move(built)));
}

}  // namespace melvix::shell
