#pragma once

#include "panelkit_core/Widget.h"
#include "panelkit_core/skin/Mirroring.h"
#include "platform/display/Shape.h"

namespace melvix::panelkit_core {

/// A bar of any length: a cap, a tiled middle and the cap mirrored. Its thickness is the skin's.
class MirrorLoop : public virtual Widget {
public:
    static constexpr uint32_t TYPEID = 3;
    static constexpr uint32_t XLOOP = panelkit_core::XLOOP;
    static constexpr uint32_t YLOOP = panelkit_core::YLOOP;

    static Pictures makeResource(const BitmapData& picture, uint32_t mirrosize, uint32_t workmode = XLOOP) {
        return cutBar(picture, mirrosize, workmode);
    }

    /// Loads the skin, and draws on its arrival if there is a length by then.
    virtual void init(const QString& file, uint32_t cutsize, uint32_t workMode, const QString& nameString = {});
    uint32_t workMode() const { return _workMode; }

    void setup(Pictures pieces) override;
    QString className() const override { return "VxMirrorLoop"; }
    WrittenElement describe() override;

protected:
    /// Draws nothing until it is given a size.
    MirrorLoop(Pictures pieces, uint32_t cutSize, uint32_t workMode);

    void draw() override;

    uint32_t _cutSize;

private:
    void adopt(const Skin& skin);

    uint32_t _workMode;
    /// The cap, the middle and the mirrored cap, made by the first draw.
    Ref<Shape> _starter, _looper, _ender;
};

}  // namespace melvix::panelkit_core
