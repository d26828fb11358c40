#pragma once

#include <QImage>

#include "platform/core/EventDispatcher.h"

namespace melvix::platform {

/// What a `Video` shows: a stream or a camera. It makes pictures only while it has viewers.
class PictureSource : public EventDispatcher {
public:
    static constexpr EventType<Event> PICTURE{"picture"};

    /// The newest picture; null before the first.
    virtual QImage picture() = 0;
    virtual QSize pictureSize() const = 0;

    void addViewer() { countViewers(1); }
    void removeViewer() { countViewers(-1); }

protected:
    bool hasViewers() const { return _viewers > 0; }
    virtual void viewersChanged() = 0;

private:
    void countViewers(int change) {
        _viewers += change;
        viewersChanged();
    }

    int _viewers = 0;
};

}  // namespace melvix::platform
