#pragma once

#include "platform/display/Sprite.h"

namespace melvix::lesson {

class MyVideo;

/// The band and the eight handles with which a clip is moved and resized. While it is on the stage, every release of
/// the pointer outside the clip's control bar ends in `Event::CHANGE`.
class VedioTransform : public Sprite {
public:
    /// The frame is to be a child of `target`, which it does not keep alive.
    explicit VedioTransform(MyVideo* target);

    void setTarget(MyVideo* target);
    /// Fits the frame to the picture's present size.
    void redraw();
    void dispose();

    QString Evts;  ///< "pause", "scale" or "move"

private:
    MyVideo* target() const { return _targetLife.alive() ? _target : nullptr; }
    void addHandle(QPoint cell);
    void watch();
    void targetPressed(const MouseEvent& event);
    void pointerMoved(const MouseEvent& event);
    void pointerReleased(const MouseEvent& event);

    MyVideo* _target = nullptr;
    Lifeline _targetLife;
    Object _watch;                  ///< owns the listeners on stage and target
    std::optional<QPoint> _handle;  ///< column and row of the one that is held
    QPointF _pointer;
    std::optional<QPointF> _pressedAt;  ///< on the stage
};

}  // namespace melvix::lesson
