#pragma once

#include "panelkit_core/Widget.h"
#include "panelkit_core/skin/Mirroring.h"

namespace melvix::panelkit_core {

/// A panel of any size, painted beneath its children from the top-left quarter of its art.
/// Once it has its skin it is never smaller than twice the corner.
class MirrorBox : public virtual Widget, public IVxContainer {
public:
    static constexpr uint32_t TYPEID = 2;

    static Pictures makeResource(const BitmapData& picture, uint32_t cutX, uint32_t cutY) {
        return cutPanel(picture, cutX, cutY);
    }

    /// Loads the skin, and draws on its arrival if there is a size by then.
    void init(const QString& res, uint32_t cutx, uint32_t cuty, const QString& nameString = {});
    uint32_t cutX() const { return _cutx; }
    uint32_t cutY() const { return _cuty; }

    /// Children stay in the box.
    void unsetup() override;
    QString className() const override { return "VxMirrorBox"; }
    WrittenElement describe() override;

protected:
    MirrorBox(Pictures pieces, int width, int height);

    void created() override { reapplySize(); }
    void applySize(int width, int height) override;
    void draw() override;
    /// Gives `copy` the skin, the cuts and the size.
    Ref<Widget> copiedInto(const Ref<MirrorBox>& copy) const;

private:
    void adopt(const Skin& skin);

    uint32_t _cutx = 0;
    uint32_t _cuty = 0;
};

}  // namespace melvix::panelkit_core
