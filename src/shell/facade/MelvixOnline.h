#pragma once

#include "net/media/VxServerNet.h"
#include "shell/facade/Endpoints.h"
#include "shell/facade/PhotoUpload.h"
#include "shell/facade/ScreenMakers.h"

namespace melvix::shell {

class MessageWindow;
class TipBox;
class WaitMask;

/// The application as its screens see it: they report to the user through it, move to one another through it, and
/// find the services and the media-server connection in it. This is what desktop and phone share; `Melvix` is the
/// phone's. There is one at a time.
class MelvixOnline : public EventDispatcher, public Endpoints, public ITeachApplication {
public:
    /// The user has signed out.
    static constexpr EventType<Event> ENTER_LOGIN{"enterlogin"};
    /// The mask has run out of time, and whoever raised it waits no longer.
    static constexpr EventType<Event> MASK_TIMED_OUT{"masktimedout"};
    static inline const QString PORTRAIT = "portrait";
    static inline const QString LANDSCAPE = "landscape";
    static constexpr int DEFAULT_MASK_SECONDS = 15;

    /// The logical stage, on which windows centre and to which screens are scaled.
    static inline uint32_t stageWidth = 920;
    static inline uint32_t stageHeight = 600;

    /// Screens go into `content`.
    MelvixOnline(Stage& stage, Ref<Container> content, ScreenMakers makers = {});
    ~MelvixOnline() override;
    /// Throws while there is none.
    static MelvixOnline& me();

    const QString& aspectRatio() const { return _aspectRatio; }
    virtual void setAspectRatio(const QString& ratio) { _aspectRatio = ratio; }
    bool isLandscape() const { return _aspectRatio == LANDSCAPE; }
    /// Scales a window drawn for the portrait stage so that it is not distorted on the device as it is turned now.
    void keepProportions(DisplayObject& window) const;

    // Screens

    virtual void enterLogin() { dispatch(ENTER_LOGIN); }
    virtual void enterHome(int /*id*/ = 0) {}
    virtual void enterList() {}
    virtual void enterPlayerList() {}
    virtual void enterTyper() {}
    virtual void enterPlayer(const QVariantMap& /*param*/) {}
    virtual void close() {}
    virtual void openFile(const PhotoCallback& /*callback*/) {}
    /// Empties the content container; a message box goes too.
    virtual void clearScene() { _content->removeChildren(); }
    Ref<DisplayObject> addChild(const Ref<DisplayObject>& child) { return _content->addChild(child); }
    Ref<DisplayObject> removeChild(const Ref<DisplayObject>& child);

    // Live classes

    /// Board and controller share `classRecord`, so hand in a copy of a list's row.
    void enterPlayOnline(const Ref<OnlineData>& classRecord);
    /// Ends the running board, if any.
    void playComplateOnline();
    const Ref<ClassBoard>& replayerOnlie() const { return _replayerOnlie; }
    /// Connects to the media server anew; a connection that is on its way is kept.
    void reloadOnline();
    void closeOnline();
    /// Null before the first `reloadOnline`; it may have been disposed since.
    const Ref<net::VxServerNet>& netOnline() const { return _netOnline; }
    bool isOnline() const { return _netOnline && _netOnline->connected(); }

    // Telling the user

    /// Back answers the box as Cancel does.
    void msg(const QString& text, int type = box::NOTICE, Action onOk = {}, Action onCancel = {},
             const QString& okLabel = "确定", const QString& cancelLabel = "取消") override;
    void closeMsg();
    /// A passing notice.
    virtual void showMsg(const QString& text = {}) { msg(text); }
    /// Covers the stage until it is called with `std::nullopt`, or `autoClose` seconds have passed (if above 0).
    virtual void maskMsg(const std::optional<QString>& text, int autoClose = DEFAULT_MASK_SECONDS);
    /// Nothing shows on a touch device.
    void showTip(const QString& title, const QString& text, uint32_t width) override;
    void closeTip() override;

    Stage* stage() const override { return &_stage; }
    uint32_t classId() const override { return 0; }
    QString swfPath() const override { return {}; }

    /// Whether this is a touch device.
    bool multitouch = false;

protected:
    void created() override { showMsg(); }
    const ScreenMakers& makers() const { return _makers; }

private:
    void makeMessageWindow();
    void cancelMsg();

    Stage& _stage;
    Ref<Container> _content;
    ScreenMakers _makers;
    QString _aspectRatio = LANDSCAPE;
    Ref<MessageWindow> _messageWindow;
    Ref<WaitMask> _mask;
    Ref<TipBox> _tip;
    Ref<net::VxServerNet> _netOnline;
    Ref<ClassBoard> _replayerOnlie;
};

}  // namespace melvix::shell
