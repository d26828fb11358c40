/*
 * Drags an eraser over the current layer, wiping and recording as it goes. The press opens the
 * record and puts up the picture, if there is one; moves shift that and wipe; the finish closes
 * the trace, takes the picture away and gives the pointer back.
 */
#pragma once

#include "lesson/props/BanCa.h"
#include "recorder/tools/Trace.h"

namespace melvix::recorder {

/// Wipes squares out of what has been flattened. Its picture, if it has one, stands in for the system's pointer.
class EraserTrace : public Trace {
public:
    EraserTrace(Recording& recording, Surfaces& surfaces, QPointF press, Ref<DisplayObject> picture)
        : Trace(MouseAction::ACTION_BANCA, recording, surfaces), _picture(std::move(picture)) {
        openRecord(onSurface(press));
        if (!_picture) return;
        _picture->setPosition(onSurface(press));
        surfaces.realContainer().addChild(_picture);
        showPointer(false);
    }

    void move(const MouseEvent& event) override {
        const QPoint point = onSurface(event.stagePosition());
        if (_picture) _picture->setPosition(point);
        // The picture follows each move, but only a point that is kept gets wiped.
        if (!keep(point)) return;
        // The point is the square's top-left corner, not its middle: at 40, 60 the wipe reaches
        // SIDE pixels to the right and down from there.
        _fileRect.moveTopLeft(point);
        lesson::Flattener::wipe(_surfaces.realContainer(), _fileRect);
    }
    void finish(const MouseEvent* release) override {
        Trace::finish(release);
        // Only a trace with a picture has hidden the pointer, so only that one shows it again.
        if (!_picture) return;
        _picture->removeFromParent();
        showPointer(true);
    }

private:
    void showPointer(bool visible) const {
        if (Stage* stage = _surfaces.stage()) stage->setPointerVisible(visible);
    }

    Ref<DisplayObject> _picture;
    /// What one step wipes.
    QRect _fileRect{0, 0, lesson::BanCa::SIDE, lesson::BanCa::SIDE};
};

}  // namespace melvix::recorder
