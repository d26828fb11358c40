#pragma once

#include "recorder/tools/Trace.h"

namespace melvix::recorder {

/// Points at things, in the page's coordinates whatever board is open. It is recorded also without a picture.
class PointerTrace : public Trace {
public:
    PointerTrace(Recording& recording, Surfaces& surfaces, QPointF press, Ref<DisplayObject> picture)
        : Trace(MouseAction::ACTION_GUN, recording, surfaces), _picture(std::move(picture)) {
        const QPoint start = wholePart(surfaces.page()->globalToLocal(press));
        openRecord(start);
        if (_picture) surfaces.page()->addChild(_picture)->setPosition(start);
    }

    void move(const MouseEvent& event) override {
        const Container& page = *_surfaces.page();
        const QPoint point = wholePart(_surfaces.clamp(page.globalToLocal(event.stagePosition()), &page));
        if (keep(point) && _picture) _picture->setPosition(point);
    }
    void finish(const MouseEvent* release) override {
        Trace::finish(release);
        if (_picture) _picture->removeFromParent();
    }

private:
    Ref<DisplayObject> _picture;
};

}  // namespace melvix::recorder
