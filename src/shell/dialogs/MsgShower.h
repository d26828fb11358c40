#pragma once

#include "panelkit/VxText.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace melvix::shell {

/// The phone's toast: a notice that rises from the bottom edge, stays two seconds and fades. It takes no input.
class MsgShower : public Sprite {
public:
    /// Without a stage it never shows.
    explicit MsgShower(Stage* stage);

    /// Replaces a notice that is showing.
    void msg(const QString& text);
    /// Keeps the toast's proportions on a device turned to landscape.
    void resize();
    /// The device may have been turned: a toast that is showing and now has the wrong shape rises anew.
    void turn();

private:
    void rise(Stage& stage);

    std::weak_ptr<Stage> _stg;
    /// The width at which the text wraps.
    uint32_t _masWith = 300;
    Ref<Shape> _bg;
    Ref<panelkit::VxText> _msgT;
};

}  // namespace melvix::shell
