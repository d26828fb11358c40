/*
 * Draws a plain dark background with the `content` layer above it, and can lay a fetched skin
 * between the two. `startLoadUI` fetches the layout, and `buildSkin` adds its elements. `dispose`
 * takes off the ground and its bitmap, while the background and `content` stay.
 */
#include "classroom/panes/BlackBoard.h"

#include "lesson/props/BlackBorad.h"
#include "platform/io/Fetch.h"
#include "shell/controls/LayoutScreen.h"

namespace melvix::classroom {

BlackBoard::BlackBoard(int w, int h) : LayoutHost(w, h) {
    const auto background = emplaceChild<lesson::BlackBorad>();
    background->setWidth(w);
    background->setHeight(h);
    addChild(content)->setCacheSettledChildren(true);
    bindField("blackBoardGround", blackBoardGround);
}

void BlackBoard::startLoadUI() {
    Fetch::start(this, shell::layoutPath("blackBoard"), [this](const Result<QByteArray>& text) {
        // A failed fetch leaves the plain background as it is.
        if (text) buildSkin(Xml::parse(*text).valueOr({}));
    });
}

void BlackBoard::buildSkin(const Xml& layout) {
    for (const Xml& element : layout.children()) addChild(panelkit_old::VxComponent::getCompoentByXML(element, this));
    if (blackBoardGround) {
        blackBoardGround->setSize(width(), height());
        _drawing = emplaceChild<Bitmap>(make<BitmapData>(qint64(width()), qint64(height())));
    }
    // Adding it again moves it to the front; otherwise the skin just added would cover it.
    addChild(content);
}

void BlackBoard::dispose() {
    removeChild(std::exchange(_drawing, nullptr));
    if (const auto ground = std::exchange(blackBoardGround, nullptr)) {
        ground->unsetup();
        removeChild(ground);
    }
}

}  // namespace melvix::classroom
