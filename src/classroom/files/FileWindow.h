#pragma once

#include "platform/display/Stage.h"
#include "shell/controls/LayoutScreen.h"

namespace melvix::classroom {

/// What the windows of shared files have in common: each has a parent and a resting place to come back to.
class FileWindow : public shell::LayoutScreen {
public:
    void setPos(Container* parent, double x, double y) {
        _home = refOf(parent);
        setPosition(_rest = {x, y});
    }

    virtual void addChildMe() {
        setPosition(_rest);
        if (const auto home = _home.lock()) home->addChild(refOf(this));
    }

    void removeMe() { removeFromParent(); }

    /// Puts the window at the fractions `_flyX` and `_flyY` of the stage: 0.5 centres it, and 1 is the far edge.
    /// With both set it follows the stage's size.
    void flyOnStage() {
        if (!stage()) return;
        const auto along = [](double fraction, double room, double size) {
            return fraction == 1 ? room - size : std::floor(fraction == 0.5 ? (room - size) / 2 : room * fraction);
        };
        setPosition(along(_flyX, stage()->stageWidth(), width()), along(_flyY, stage()->stageHeight(), height()));
        if (_flyX != 0 && _flyY != 0) stage()->on(Event::RESIZE, this, &FileWindow::flyOnStage);
    }

    virtual void dispose() {
        cancelCallbacks();
        _home.reset();
        removeMe();
    }

    double _flyX = 0;
    double _flyY = 0;

protected:
    using LayoutScreen::LayoutScreen;

    QPointF rest() const { return _rest; }

private:
    std::weak_ptr<Container> _home;
    QPointF _rest;
};

}  // namespace melvix::classroom
