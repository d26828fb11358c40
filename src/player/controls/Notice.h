#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/text/TextField.h"

namespace melvix::player {

/// A veil over the whole stage, which takes the pointer, with one line of text in its middle.
class Notice : public Sprite {
public:
    Notice();

    /// On top of everything, in place of the text before. Nothing shows without a stage.
    void show(Stage* stage, const QString& text);
    void close() { removeFromParent(); }
    /// This object can still be tapped through the veil.
    void spare(const Ref<DisplayObject>& object) { _spared = object; }

protected:
    bool contentContains(QPointF point) const override;

private:
    void placeText(const Stage& stage);

    const Ref<TextField> _text = emplaceChild<TextField>();
    std::weak_ptr<DisplayObject> _spared;
};

}  // namespace melvix::player
