#pragma once

#include "panelkit_core/Widget.h"
#include "platform/display/Shape.h"

namespace melvix::panelkit_core {

/// Flows its children into rows, at once on every change. A child fits its row only with the gap behind it.
class FlowBox : public virtual Widget {
public:
    static constexpr uint32_t LEFT = 0;
    /// Moves the whole box, so that its rows lie in the middle of `maxWidth` from the x that it was last given.
    static constexpr uint32_t CENTER = 1;

    /// 0 gives every child a row of its own.
    uint32_t maxWidth() const { return _maxWidth; }
    void setMaxWidth(uint32_t width) { change(_maxWidth, width); }
    uint32_t paddingx() const { return _paddingx; }
    void setPaddingx(uint32_t gap) { change(_paddingx, gap); }
    uint32_t paddingy() const { return _paddingy; }
    void setPaddingy(uint32_t gap) { change(_paddingy, gap); }
    void setMode(uint32_t mode) { change(_align, mode); }

    /// A child put between others takes its place only at the next layout, and its RESIZE is not followed.
    void insertChild(Ref<DisplayObject> child, int index) override;
    void takeChild(Ref<DisplayObject> child) override;
    /// Releases and removes every child too.
    void unsetup() override;

    void setEditorMode() override;
    QString className() const override { return "VxFlyBox"; }
    WrittenElement describe() override { return placedElement(className()).number("maxWidth", _maxWidth); }

protected:
    FlowBox(uint32_t maxWidth, uint32_t mode) : _maxWidth(maxWidth), _align(mode) {}

private:
    /// Where the flow stands behind a child.
    struct Cursor {
        double usedWidth = 0;
        double usedHeight = 0;  ///< the top of the row
        double rowHeight = 0;
    };

    void change(uint32_t& setting, uint32_t value);
    void layOutAll() { layOutFrom(0); }
    void layOutNear(int index);
    void layOutFrom(int first);
    Cursor place(DisplayObject& child, Cursor cursor) const;
    void centre();

    uint32_t _maxWidth;
    uint32_t _align;
    uint32_t _paddingx = 5;
    uint32_t _paddingy = 5;
    double _zerox = 0;
    std::optional<double> _centredX;  ///< any other x was given from outside, and is the new origin
    std::vector<Cursor> _cursors;     ///< behind each of the children that are known to be in place
    Ref<Shape> _placeholder;
    bool _releasing = false;
};

}  // namespace melvix::panelkit_core
