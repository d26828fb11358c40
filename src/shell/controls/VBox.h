#pragma once

#include "shell/controls/Control.h"

namespace melvix::shell {

/// Puts each child beneath the one before it, by the heights that they have when a child comes or goes.
class VBox : public Control {
public:
    explicit VBox(double spacing = 0) : _spacing(spacing) {}

    void insertChild(Ref<DisplayObject> child, int index) override {
        Control::insertChild(std::move(child), index);
        arrange();
    }

    void takeChild(Ref<DisplayObject> child) override {
        Control::takeChild(std::move(child));
        arrange();
    }

private:
    void arrange() {
        double top = 0;
        for (const auto& child : children()) {
            child->setY(top);
            top += child->height() + _spacing;
        }
    }

    double _spacing;
};

}  // namespace melvix::shell
