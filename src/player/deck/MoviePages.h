/*
 * Puts the content on display and, if it is a `MovieClip`, treats its frames as pages. Anything
 * else leaves `_clip` null and is a single page that `show` and `fitTo` do not touch.
 */
#pragma once

#include "platform/display/MovieClip.h"
#include "player/deck/Pages.h"

namespace melvix::player {

/// The frames of a movie, or a single picture. The picture is never stretched.
class MoviePages : public Pages {
public:
    MoviePages(const Ref<DisplayObject>& content, QSizeF size) : _clip(as<MovieClip>(addChild(content))), _size(size) {}

    int count() const override { return _clip ? _clip->totalFrames() : 1; }

    void show(int page) override {
        if (_clip) _clip->gotoAndStop(std::min(page, count()));
    }

    QSizeF nominalSize() const override { return _size; }

    void fitTo(QSizeF size) override {
        if (!_clip) return;
        // Scales from the size last fitted: going from 400 to 800 wide doubles the scale, and back
        // to 400 halves it. Without a known size, the width is set directly.
        _size.width() > 0 ? _clip->setScaleX(_clip->scaleX() * size.width() / _size.width())
                          : _clip->setWidth(size.width());
        _size.height() > 0 ? _clip->setScaleY(_clip->scaleY() * size.height() / _size.height())
                           : _clip->setHeight(size.height());
        _size = size;
    }

private:
    Ref<MovieClip> _clip;
    QSizeF _size;
};

}  // namespace melvix::player
