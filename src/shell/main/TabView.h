#pragma once

#include "shell/controls/LayoutScreen.h"
#include "shell/main/IOptMainView.h"

namespace melvix::shell {

/// What the five tabs do alike: they know whether the present gesture is a drag, which a tap at its end must not
/// be mistaken for.
class TabView : public LayoutScreen, public IOptMainView {
public:
    void update() override {}
    void updateUp() override {}
    void updateDown() override {}
    void beginMove() override { _moveing = false; }
    void move() override { _moveing = true; }
    void endMove() override {}
    void removeMe() override { removeFromParent(); }
    void unsetup() override {
        cancelCallbacks();
        removeFromParent();
    }

    /// A tab without a layout reports what it draws.
    double width() const override { return _realWidth > 0 ? _realWidth : boundsInParent().width(); }
    double height() const override { return _realHeight > 0 ? _realHeight : boundsInParent().height(); }

protected:
    explicit TabView(double width = 0, double height = 0) : LayoutScreen(width, height) {}

    bool _moveing = false;
};

}  // namespace melvix::shell
