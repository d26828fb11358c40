#pragma once

#include "recorder/transform/ToolPart.h"

namespace melvix::recorder {

/// The topmost control, which shows the tool's cursor and keeps it beside the pointer.
class ControlCursor : public ToolPart {
public:
    static constexpr QPointF DEFAULT_OFFSET{20, 28};

    explicit ControlCursor(QPointF offset = DEFAULT_OFFSET);

    const Ref<DisplayObject>& cursor() const { return _cursor; }
    /// Whether it follows the pointer.
    bool mouseActive() const { return !_activeTarget.expired(); }

    std::optional<QPointF> offset;  ///< from the pointer, in the tool's units

protected:
    void setCursor(Ref<DisplayObject> cursor);
    virtual void setupCursor();
    virtual void cleanupCursor() { removeChild(_cursor); }

    void setupTool() override;
    void removedFromStage() override;
    virtual void targetChanged();
    virtual void cursorChanged() { setCursor(tool()->cursor()); }

    virtual void activeMouseMove(MouseEvent& event);
    void setupActiveMouse();
    void cleanupActiveMouse();

private:
    void placeAt(const Event* event);

    Ref<DisplayObject> _cursor;
    std::weak_ptr<Container> _activeTarget;
};

}  // namespace melvix::recorder
