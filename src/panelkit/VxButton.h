#pragma once

#include "panelkit/VxBitmap.h"
#include "panelkit_core/widgets/FramedButton.h"

namespace melvix::panelkit {

/// Calls its callback on a click that follows a press on it. An enabled button keeps all five of its events to itself.
///
/// Once it has drawn, a listener for one of those events becomes the one callback of that kind, in place of any other,
/// a layout's `listener` included. A skin that arrives after `setSize` brings its own size.
class VxButton : public panelkit_core::FramedButton, public VxComponent {
public:
    /// What layouts and editors set.
    struct Options {
        QString scrpit_String;  ///< runs after the click callback
        QString over_tip;       ///< "message" or "[title]message"
        QString sound_over;
        QString sound_down;
        uint32_t cutX = 0;  ///< the caps, between which `setSize` stretches the frames when one side changes
        uint32_t cutY = 0;
    };

    explicit VxButton(Pictures resource = {}, Callback callback = {}, uint32_t mode = MOUSE_MODE,
                      uint32_t type = FRAME_COUNT);

    static Pictures makeResource(const BitmapData& strip, uint32_t type = FRAME_COUNT) {
        return panelkit_core::cutStrip(strip, type);
    }

    /// Loads the strip, and sends COMPLETE when it shows.
    void init(const QString& res, const QString& nameString = {});
    /// For editors: records what `init` would load.
    void initRes(const QString& res, const QString& /*nameString*/ = {}) { data = res; }
    void setup(Pictures frames) override { setResource(std::move(frames)); }
    /// The number of frames in the strip, which is cut again when it changes. 0 is ignored.
    uint32_t type() const { return _type; }
    void setType(uint32_t type);
    const Ref<BitmapData>& bitmapData() const { return _bitmapData; }
    void setBitmapData(Ref<BitmapData> strip) { _bitmapData = std::move(strip); }

    void setCallback(Callback callback) override;
    void addEventListener(EventName type, Listener listener) override;
    /// Also drops a callback that the listener has become.
    void removeEventListener(EventName type, const Listener& listener) override;
    const QString& script() const { return options.scrpit_String; }

    /// Both show the translation when the language table has one. An id that it lacks shows as it is.
    void setLable(const QString& text) override;
    void setLabelID(const QString& id) override;

    /// At (0, 0) the icon is centred together with the label. It is always centred vertically, and is
    /// placed again when its picture arrives.
    void setIcon(const QString& url, double xpos = 0, double ypos = 0, const QString& nameString = {});
    QString icon() const { return _icon ? _icon->src() : QString(); }
    void showIcon(bool visible);
    bool iconDisplay() const { return _icon && _icon->visible(); }

    /// Stretches the frames along the axis of the last stretch, repeating the line behind the first cap.
    void resetResAdv(uint32_t size);

    void unsetup() override;
    Ref<Widget> clone() override;
    panelkit_core::WrittenElement describe() override;

    Options options;

protected:
    void applySize(int width, int height) override;
    void listenToPointer() override;
    void changeStatus(Role role, Event& event) override;
    Ref<panelkit_core::TextWidget> makeLable(OptionalRgb color) const override;
    void autoLableSize() override;
    void arrangeParts() override;

    void call(Role role, Event& event);

private:
    void adopt(const BitmapData& strip);
    void enter();
    void click(Event& event);
    void showTip();

    /// None, or the one callback of that role.
    std::optional<Listener>& callbackOf(Role role);

    std::optional<Listener> _onClick, _onOver, _onOut, _onDown, _onUp;
    Ref<BitmapData> _bitmapData;
    Ref<VxBitmap> _icon;
    bool _iconAutoFly = false;
    uint32_t _type;
    uint32_t _mode = XLOOP;
};

}  // namespace melvix::panelkit
