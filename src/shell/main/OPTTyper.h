/*
 * Holds the data and the selected state of one category and redraws the chip when either is set;
 * reacting to taps is left to the owner.
 */
#pragma once

#include "panelkit/VxText.h"
#include "platform/display/Shape.h"
#include "shell/records/TypeData.h"

namespace melvix::shell {

/// The chip of one category.
class OPTTyper : public Sprite {
public:
    OPTTyper();

    const TypeData& data() const { return _data; }
    void setData(const TypeData& data);
    bool selected() const { return _selected; }
    void setSelected(bool selected);

    void removeMe() { removeFromParent(); }
    void unsetup();

private:
    void draw();

    TypeData _data;
    bool _selected = false;
    QSizeF _inner{50, 40};
    // Declared before _text, so it is added first and lies beneath the title.
    Ref<Shape> _selection;
    Ref<panelkit::VxText> _text;
};

}  // namespace melvix::shell
