/*
 * Turns a skin into the frames of a button, shows one for each mouse role, and rebuilds the frames
 * when the button has to be longer. Both stretching methods keep the caps and pass a list of
 * slices to stretchFrames.
 */
#include "panelkit_old/VxButton.h"

#include "panelkit_old/VxText.h"
#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::panelkit_old {

using panelkit_core::WrittenElement;

// Without frames the button stays as it was and COMPLETE is not sent.
void VxButton::init(const QString& res) {
    requestSkin(res, {}, [this](const panelkit_core::Skin& skin) {
        Pictures frames = skin.picture ? makeResource(*skin.picture) : Pictures();
        if (frames.empty()) return;
        setup(std::move(frames));
        draw();
        dispatch(Event::COMPLETE);
    });
}

void VxButton::setEnabled(bool enabled) {
    FramedButton::setEnabled(enabled);
    setMouseChildren(enabled);
}

Ref<panelkit_core::TextWidget> VxButton::makeLable(OptionalRgb color) const {
    return make<VxText>(QString(), panelkit_core::colorOr(color, panelkit_core::WHITE));
}

void VxButton::changeStatus(Role role, Event& event) {
    // Has to come before showState, because a release counts only while the CLICK frame shows. A
    // callback that disables the button also takes effect in the next line.
    if (role == Role::Release) reportRelease(event);
    showState(enabled() ? frameOf(role) : UNABLE);
    colorLable(role == Role::Out ? LableColor::Unselected : LableColor::Selected);
    if (editor.editorMode && role == Role::Over) removeChild(_lable);
    if (editor.editorMode && role == Role::Out) addChild(_lable);
}

void VxButton::reportRelease(Event& event) {
    // Runs a copy, as the callback may replace itself.
    if (const Callback callback = _callback; callback && shownFrame() == CLICK) callback(event);
}

// Some middle must remain between the caps: at a length of 50, a start of 25 throws and 24 is the
// most. The new size may equal both caps, which leaves no middle.
void VxButton::resetRes(uint32_t start, uint32_t size, uint32_t mode) {
    const qint64 caps = 2 * qint64(start);
    const auto checkCaps = [caps](int length) {
        if (caps >= length) throw Error(QString("[VxButton] start参数的值不能超过%1").arg((length - 1) >> 1));
    };
    const int length = mode == XLOOP ? frameSize().width() : frameSize().height();
    checkCaps(frameSize().width());
    if (size < caps) throw Error(QString("[VxButton] size参数的值不能小于%1").arg(caps));
    checkCaps(length);
    stretchFrames(mode, size, panelkit_core::capsAndMiddle(length, start, start, size));
}

// With caps of 10, a middle of 20 and a size of 101, the slack is 61: each loop becomes 30 and the
// last slice adds the odd pixel. A slack below 2 is refused, since each side needs at least one.
void VxButton::resetResAdv(uint32_t size) {
    if (_resource.empty() || size == 0) return;
    const qint64 cap = _start;
    const qint64 middle = _staticSize;
    const qint64 slack = size - 2 * cap - middle;
    if (slack < 2) return debugLog("VxButton", "button尺寸无法再缩小");

    _loopsize = uint32_t(slack / 2);
    const qint64 loop = std::max<qint64>(1, (qint64(_mode == XLOOP ? _width : _height) - middle - 2 * cap) >> 1);
    stretchFrames(_mode, size,
                  {{0, cap, cap},
                   {cap, loop, _loopsize},
                   {cap + loop, middle, middle},
                   {cap + loop + middle, loop, _loopsize},
                   {cap + 2 * loop + middle, cap, cap},
                   {0, 0, slack % 2}});
}

// The callback is not passed on to the copy.
Ref<panelkit_core::Widget> VxButton::clone() {
    const auto copy = make<VxButton>();
    copy->data = data;
    copy->setup(_resource);
    copy->setSize(_width, _height);
    return copy;
}

WrittenElement VxButton::describe() {
    return describeLabelled().text("file", skinPath());
}

}  // namespace melvix::panelkit_old
