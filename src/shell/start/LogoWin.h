#pragma once

#include "platform/display/Sprite.h"
#include "platform/movie/ContentLoader.h"

namespace melvix::shell {

/// The splash. It sends COMPLETE when its picture has come, or IO_ERROR when it never will.
class LogoWin : public Sprite {
public:
    explicit LogoWin(const QString& path = "ui/background/logo.jpg") {
        _loader->on(Event::COMPLETE, this, [this] {
            addChild(_loader);
            dispatch(Event::COMPLETE);
        });
        _loader->on(ErrorEvent::IO_ERROR, this, [this](ErrorEvent& event) { dispatchEvent(event); });
        _loader->load(path);
    }

    void unsetup() {
        setAlpha(0.2);
        _loader->unload();
        removeFromParent();
    }

private:
    Ref<ContentLoader> _loader = make<ContentLoader>();
};

}  // namespace melvix::shell
