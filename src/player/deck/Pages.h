#pragma once

#include "platform/display/Sprite.h"

namespace melvix::player {

/// The pages of a deck of either form, of which one shows.
class Pages : public Sprite {
public:
    /// It may grow until the pages are `whole`.
    virtual int count() const = 0;
    virtual bool whole() const { return true; }
    /// From 1; beyond the last page it shows that one.
    virtual void show(int page) = 0;
    /// 0 by 0 when the pages have no size in common.
    virtual QSizeF nominalSize() const = 0;
    /// Stretches the pages over the stage of their annotations.
    virtual void fitTo(QSizeF size) = 0;
};

}  // namespace melvix::player
