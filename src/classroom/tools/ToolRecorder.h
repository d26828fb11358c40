#pragma once

#include "classroom/tools/ToolCodes.h"
#include "platform/display/Sprite.h"
#include "platform/display/input/InputEvents.h"

namespace melvix::classroom {

/// One press of the pupil's own tool. It draws on itself, keeps what the board has to send, and afterwards stays on
/// its layer as the drawing. Points are whole numbers in the layer's coordinates.
class ToolRecorder : public Sprite, public ToolCodes {
public:
    /// `shower` is a cursor, which shows in `showerContent` during the press; samples are held inside `rect`.
    ToolRecorder(Ref<InteractiveObject> shower, const Ref<Container>& pt, int type, std::optional<QRectF> rect = {},
                 Ref<Container> showerContent = nullptr);

    /// Without an event these read the pointer. The place of an event is not held inside the rectangle.
    void down(const PointerEvent* event = nullptr);
    void move(const PointerEvent* event = nullptr);
    void up(const PointerEvent* event = nullptr);

    void addChildMe(QPointF showpoint);
    void removeMe() { removeFromParent(); }
    Ref<Container> parentContent() const { return _layer.lock(); }

    /// The drawing stays.
    void dispose();
    void unsetup();

    const int Type;
    Rgb color = 0x0000FF;
    int border = 1;
    double Alpha = 1;  ///< of the line, not of the sprite
    int fps = 10;      ///< the least milliseconds between two stored samples
    std::optional<QPoint> fp;
    std::optional<QPoint> tp;
    /// The samples of pen or pointer that the board has not taken yet, without press and release.
    std::vector<QPoint> pointList;

private:
    bool isGesture() const { return Type == TOOL_DRAW || Type == TOOL_GAN; }
    bool isFigure() const;
    QPoint sample(const PointerEvent* event) const;
    void follow(QPoint point);
    void store(QPoint point);
    void removeShower();

    Ref<InteractiveObject> _shower;
    Ref<Container> _showerContent;
    std::weak_ptr<Container> _layer;
    std::optional<QRectF> _rect;
    std::optional<qint64> _storedAt;
    std::weak_ptr<Stage> _stageWithoutPointer;
};

}  // namespace melvix::classroom
