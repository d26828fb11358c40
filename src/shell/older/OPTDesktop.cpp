/*
 * Offers two entries, each of which opens its screen and then removes this one. The entries are
 * wired in the layout's callback, since their fields are filled from that layout.
 */
#include "shell/older/OPTDesktop.h"

#include "shell/facade/MelvixOnline.h"

namespace melvix::shell::playui {

OPTDesktop::OPTDesktop() : LayoutScreen(920, 600) {
    bindField("btn_class", _btn_class);
    bindField("btn_online", _btn_online);
    bindField("btn_close", _btn_close);
    bindHandler("onClickClose", &OPTDesktop::onClickClose);
    bindHandler("dispose", &OPTDesktop::dispose);
}

void OPTDesktop::created() {
    loadOlderLayout("asset/ui/tavo/conf/desktop.vxui", [this] {
        wire(_btn_online, [] { MelvixOnline::me().enterList(); });
        wire(_btn_class, [] { MelvixOnline::me().enterPlayerList(); });
    });
}

// An entry that the layout lacks is passed over. `enter` runs first, so the next screen is
// requested before this one goes.
void OPTDesktop::wire(const Ref<Sprite>& entry, Action enter) {
    if (!entry) return;
    entry->setButtonMode(true);
    entry->on(MouseEvent::CLICK, this, [this, enter = std::move(enter)] {
        enter();
        removeMe();
    });
}

// Leaves the rest to close() and does not remove this screen itself.
void OPTDesktop::onClickClose() {
    MelvixOnline::me().close();
}

}  // namespace melvix::shell::playui
