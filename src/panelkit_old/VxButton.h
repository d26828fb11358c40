#pragma once

#include "panelkit_core/widgets/FramedButton.h"
#include "panelkit_old/VxComponent.h"

namespace melvix::panelkit_old {

/// Calls its callback on a release that follows a press on it. Over, out, press and release go no further than the
/// button; clicks reach every listener. The label is as large as a frame, with its text at the top.
class VxButton : public panelkit_core::FramedButton, public VxComponent {
public:
    explicit VxButton(Pictures resource = {}, Callback callback = {}, uint32_t mode = MOUSE_MODE)
        : FramedButton(std::move(resource), mode), _callback(std::move(callback)) {}

    static Pictures makeResource(const BitmapData& strip) { return panelkit_core::cutStrip(strip, FRAME_COUNT); }

    /// Loads a strip of four frames, and sends COMPLETE when it shows.
    void init(const QString& res);
    void setCallback(Callback callback) override { _callback = std::move(callback); }
    void setEnabled(bool enabled) override;

    /// Makes the frames `size` long: `start` pixels at each end stay, and what lies between is tiled.
    /// Throws when the two ends are not less than a frame's width, or more than `size`.
    void resetRes(uint32_t start, uint32_t size, uint32_t mode);
    /// The same with a middle piece that stays too, as `_start`, `_staticSize` and `_mode` say.
    void resetResAdv(uint32_t size);

    Ref<Widget> clone() override;
    panelkit_core::WrittenElement describe() override;

protected:
    void changeStatus(Role role, Event& event) override;
    Ref<panelkit_core::TextWidget> makeLable(OptionalRgb color) const override;
    void autoLableSize() override { setLableSize(frameSize().width(), frameSize().height()); }

    /// Calls the callback if the face shows a press.
    void reportRelease(Event& event);

    uint32_t _start = 0;
    uint32_t _staticSize = 0;
    uint32_t _mode = XLOOP;
    uint32_t _loopsize = 0;  ///< of the last `resetResAdv`

private:
    Callback _callback;
};

}  // namespace melvix::panelkit_old
