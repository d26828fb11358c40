#pragma once

#include "platform/display/Sprite.h"

namespace melvix::recorder {

/// The host's picture of a board and its close button, with the layer that takes the board's drawings.
struct BoardPane {
    BoardPane() { layer->setCacheSettledChildren(true); }

    bool isOpen() const { return picture && picture->parent(); }
    QSizeF size() const { return picture ? QSizeF(picture->width(), picture->height()) : QSizeF(0, 0); }
    /// Where it takes drawings, in stage coordinates.
    QRectF inner(double margin) const {
        return QRectF(picture->localToGlobal({}), size()).adjusted(margin, margin, -margin, -margin);
    }

    void resize(uint32_t w, uint32_t h) const {
        if (!picture) return;
        picture->setWidth(w);
        picture->setHeight(h);
        placeButton();
    }
    void showIn(Container& parent) const {
        placeButton();
        for (const auto& part : parts()) parent.addChild(part);
    }
    void hide() const {
        for (const auto& part : parts()) {
            if (part) part->removeFromParent();
        }
    }

    Ref<Sprite> picture;
    Ref<InteractiveObject> closeButton;
    const Ref<Sprite> layer = make<Sprite>();

private:
    Container::Children parts() const { return {picture, layer, closeButton}; }
    void placeButton() const {
        if (closeButton) closeButton->setPosition(picture->x() + picture->width() - closeButton->width(), 0);
    }
};

}  // namespace melvix::recorder
