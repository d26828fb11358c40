#pragma once

#include "panelkit_core/skin/Slicing.h"
#include "panelkit_core/widgets/TextWidget.h"
#include "platform/display/Bitmap.h"

namespace melvix::panelkit_core {

/// What the buttons of both kits are made of: a face that shows one of four frames, a label, and the pointer events
/// of one family. How a button answers those events is the kit's own affair.
class FramedButton : public virtual Widget {
public:
    using Callback = std::function<void(Event&)>;

    static constexpr uint32_t TYPEID = 1;
    static constexpr uint32_t XLOOP = panelkit_core::XLOOP;
    static constexpr uint32_t YLOOP = panelkit_core::YLOOP;
    static constexpr uint32_t MOUSE_MODE = 0;
    static constexpr uint32_t TOUCH_MODE = 1;
    enum Frame { DEFAULT, OVER, CLICK, UNABLE };
    static constexpr uint32_t FRAME_COUNT = 4;

    /// What only layouts and editors set.
    struct NSEditor {
        bool editorMode = false;  ///< lets the button's events travel on
        QString callback_String;  ///< the name of the host's handler
    };

    /// Adopts frames and takes their size.
    void setResource(Pictures frames);
    Frame shownFrame() const { return _shown; }
    virtual void setCallback(Callback callback) = 0;
    /// Chooses the events that drive the button.
    void changeMode(uint32_t mode);

    bool enabled() const { return mouseEnabled(); }
    virtual void setEnabled(bool enabled);

    /// The first `setLable` makes the label, also for "". The operations below it do nothing before that.
    QString lable() const { return _lable ? _lable->text() : QString(); }
    virtual void setLable(const QString& text);
    void setLableCoor(QPointF point);
    void setLableBorder(OptionalRgb color);
    void setLableSize(double width, double height);
    void setLabelFontSize(double size);
    const QString& labelID() const { return _labelID; }
    virtual void setLabelID(const QString& id) { _labelID = id; }
    /// The label's colours under the pointer and otherwise. It enables the button too.
    void setChangeColors(Rgb selectedColor, Rgb unselectedColor);
    /// Replaces the label by pictures of it: as it is, and then over and pressed in the colours and glows given.
    /// Throws for more than three colours.
    void cacheLable(const std::vector<Rgb>& colorList = {}, const std::vector<OptionalRgb>& lightColor = {},
                    double size = 5, double round = 1.2, bool inner = false);

    void unsetup() override;
    void setEditorMode() override { editor.editorMode = true; }
    QString className() const override { return "VxButton"; }

    uint32_t id = 0;  ///< free for the owner
    NSEditor editor;

protected:
    enum class Role { Over, Out, Press, Release, Click };
    enum class LableColor { Selected, Unselected };

    FramedButton(Pictures frames, uint32_t mode);

    /// Gets the events of an enabled button. Outside editor mode they go no further.
    virtual void changeStatus(Role role, Event& event) = 0;
    /// `color` is the unselected change colour, if there is one.
    virtual Ref<TextWidget> makeLable(OptionalRgb color) const = 0;
    /// Places the label; called only when there are a label and frames.
    virtual void autoLableSize() = 0;
    /// Listens for over, out, press and release.
    virtual void listenToPointer();
    /// Runs last in a draw, before RESIZE.
    virtual void arrangeParts() {}

    void created() override;
    void draw() override;
    QString listenerCode() const override;

    void listenFor(Role role);
    bool isListening() const { return _isListening; }
    uint32_t workMode() const { return _workMode; }
    /// The event of the role in the present work mode; none before the first draw.
    EventName eventOf(Role role) const;

    static Frame frameOf(Role role) { return role == Role::Over ? OVER : role == Role::Press ? CLICK : DEFAULT; }
    /// A strip that lacks the frame shows its first.
    void showFrame(Frame frame);
    /// The frame together with its cached label picture.
    void showState(Frame frame);
    void colorLable(LableColor which);
    QSize frameSize() const { return _resource.empty() ? QSize(0, 0) : _resource.front()->size(); }
    /// Makes new frames of `size` along `axis`. The old ones stay as they are, for the clones that show them.
    void stretchFrames(uint32_t axis, uint32_t size, const Slices& slices);
    /// The stored name of the listener, where "null" counts as none from now on.
    const QString& writtenListener();
    /// An element with the name, the position, the label and the listener.
    WrittenElement describeLabelled();

    Ref<TextWidget> _lable;
    QString _labelID;

private:
    void placeLable();

    const Ref<Bitmap> _body = make<Bitmap>();
    Frame _shown = DEFAULT;
    Ref<Bitmap> _lableCache;
    Pictures _lableRes;
    std::optional<std::pair<Rgb, Rgb>> _changeColors;
    uint32_t _workMode;
    Object _listening;  ///< owns the pointer listeners
    bool _isListening = false;
    /// What drives the button in its work mode. In touch mode the click is the release.
    EventName _event_over, _event_out, _event_down, _event_up, _event_click;
};

}  // namespace melvix::panelkit_core
