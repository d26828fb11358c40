/*
 * Turns pointer roles into frames, label colours, sounds, tips and callbacks, and lays out a label
 * and an icon over the frames. A loaded strip is cut by adopt and handed to setup, while
 * changeStatus takes each pointer role and passes it on to the callback of that role. A click is
 * accepted only while the pressed frame is still showing. Changing one side of the size stretches
 * the frames between their caps, and changes to size, label or icon end in arrangeParts.
 */
#include "panelkit/VxButton.h"

#include "panelkit/VxStyle.h"
#include "panelkit/VxText.h"
#include "panelkit/services/SoundManager.h"
#include "panelkit/text/LanguageAnalyzer.h"
#include "platform/core/Log.h"

namespace melvix::panelkit {

using panelkit_core::halved;

namespace {

// The word "null" counts as no sound, just as an empty path does.
void playSound(const QString& path) {
    if (!path.isEmpty() && path != u"null") SoundManager::me().playOnce(path);
}

}  // namespace

VxButton::VxButton(Pictures resource, Callback callback, uint32_t mode, uint32_t type)
    : FramedButton(std::move(resource), mode), _type(type) {
    VxButton::setCallback(std::move(callback));
    setMouseChildren(false);
}

void VxButton::init(const QString& res, const QString& nameString) {
    requestSkin(res, nameString, [this](const panelkit_core::Skin& skin) {
        // The caps are stored before the frames are set up, and also when the skin brings no
        // picture.
        if (skin.cuts) {
            options.cutX = (*skin.cuts)[0];
            options.cutY = (*skin.cuts)[1];
        }
        if (!_bitmapData) _bitmapData = skin.picture;
        if (skin.picture) adopt(*skin.picture);
    });
}

void VxButton::adopt(const BitmapData& strip) {
    Pictures frames = makeResource(strip, _type);
    // A strip that yields no frames leaves the present ones in place and sends no COMPLETE.
    if (frames.empty()) return;
    setup(std::move(frames));
    dispatch(Event::COMPLETE);
}

void VxButton::setType(uint32_t type) {
    if (type == 0 || type == _type) return;
    _type = type;
    // Without a strip the new type is only stored, and counts when a skin is adopted later.
    if (_bitmapData) adopt(*_bitmapData);
}

void VxButton::setCallback(Callback callback) {
    _onClick.reset();
    if (callback) _onClick = Listener::of<Event>(this, std::move(callback));
}

std::optional<Listener>& VxButton::callbackOf(Role role) {
    switch (role) {
        case Role::Over: return _onOver;
        case Role::Out: return _onOut;
        case Role::Press: return _onDown;
        case Role::Release: return _onUp;
        case Role::Click: break;
    }
    return _onClick;
}

// Until isListening() holds, every listener goes to the base. After that a matching listener
// replaces the callback of its role and stops there, except for Release, whose listener is
// registered with the base as well.
void VxButton::addEventListener(EventName type, Listener listener) {
    for (const Role role : {Role::Release, Role::Click, Role::Press, Role::Over, Role::Out}) {
        if (!isListening() || type != eventOf(role)) continue;
        callbackOf(role) = listener;
        if (role != Role::Release) return;
        break;
    }
    Widget::addEventListener(type, std::move(listener));
}

void VxButton::removeEventListener(EventName type, const Listener& listener) {
    for (const Role role : {Role::Release, Role::Click, Role::Press, Role::Over, Role::Out}) {
        std::optional<Listener>& callback = callbackOf(role);
        if (callback && type == eventOf(role) && callback->sameAs(listener)) callback.reset();
    }
    Widget::removeEventListener(type, listener);
}

void VxButton::call(Role role, Event& event) {
    // The listener is copied before the call, because a callback may replace or reset itself, for
    // instance through unsetup, while it is still running.
    if (const std::optional<Listener> callback = callbackOf(role)) (*callback)(event);
}

void VxButton::listenToPointer() {
    FramedButton::listenToPointer();
    if (workMode() == MOUSE_MODE) listenFor(Role::Click);
}

void VxButton::changeStatus(Role role, Event& event) {
    if (editor.editorMode) {
        // In the editor only press and release reach their callbacks, and no frame, colour, sound
        // or tip changes.
        if (role == Role::Press || role == Role::Release) call(role, event);
        return;
    }
    switch (role) {
        case Role::Over: enter(); break;
        case Role::Out:
            showState(DEFAULT);
            colorLable(LableColor::Unselected);
            if (tipDisplayer) tipDisplayer->closeTip();
            break;
        case Role::Press:
            showState(CLICK);
            colorLable(LableColor::Selected);
            playSound(options.sound_down);
            break;
        case Role::Release: break;
        // Returns early because click makes the call itself, and only if the press still stands.
        case Role::Click: return click(event);
    }
    call(role, event);
    // Outside MOUSE_MODE listenToPointer does not ask for Click, so the release has to stand in
    // for it, after its own callback.
    if (role == Role::Release && workMode() != MOUSE_MODE) click(event);
}

void VxButton::enter() {
    showState(OVER);
    colorLable(LableColor::Selected);
    playSound(options.sound_over);
    showTip();
}

void VxButton::click(Event& event) {
    // Leaving the button shows DEFAULT and coming back shows OVER, so a press that was dragged
    // away and released on return calls nothing.
    if (shownFrame() == CLICK) {
        call(Role::Click, event);
        runScriptIfAny(options.scrpit_String);
    }
    // Read after the callback and the script, so a button that they disable goes straight to
    // UNABLE.
    showState(enabled() ? DEFAULT : UNABLE);
    colorLable(LableColor::Selected);
}

void VxButton::showTip() {
    const QString tip = options.over_tip;
    if (!tipDisplayer || tip.isEmpty()) return;
    if (!tip.startsWith(u'[')) return tipDisplayer->setTipMsg({}, tip);

    const qsizetype end = tip.indexOf(u']');
    // "[Title]Body" has its bracket end at 6, which gives mid(1, 5) = "Title" and mid(7) = "Body".
    // Without a closing bracket the tip is cleared, and later hovering shows none.
    end < 0 ? options.over_tip.clear() : tipDisplayer->setTipMsg(tip.mid(1, end - 1), tip.mid(end + 1));
}

Ref<panelkit_core::TextWidget> VxButton::makeLable(OptionalRgb color) const {
    const auto text =
        make<VxText>(QString(), color, NO_COLOR, VxStyle::default_btn_lable_border, VxStyle::default_btn_lable_size);
    text->setFontBold(VxStyle::default_btn_lable_bold);
    text->show();
    return text;
}

void VxButton::setLable(const QString& text) {
    if (text.isEmpty()) _labelID.clear();
    FramedButton::setLable(LanguageManager::translationOr(text, text));
    arrangeParts();
}

void VxButton::setLabelID(const QString& id) {
    _labelID = id;
    // setLable looks the translated text up once more. An empty id leaves the label that shows.
    if (!id.isEmpty()) setLable(LanguageManager::translationOr(id, id));
}

void VxButton::autoLableSize() {
    // Growing comes first, as the centring needs the final size of the label.
    _lable->autoGrow();
    _lable->setPosition(halved(frameSize().width() - _lable->width()), halved(frameSize().height() - _lable->height()));
}

void VxButton::setIcon(const QString& url, double xpos, double ypos, const QString& nameString) {
    removeChild(std::exchange(_icon, make<VxBitmap>()));
    _icon->show();
    _icon->on(Event::COMPLETE, this, [this, xpos] {
        // Before the picture arrives arrangeParts may have centred an icon of width 0, at 50 in a
        // button 100 wide. Going back to xpos lets it centre again with the real width: 40 for an
        // icon of 20.
        _icon->setX(xpos);
        if (_width > 0) arrangeParts();
    });
    _icon->setPosition(xpos, ypos);
    // Listener and flag must be set before init, since a skin from the atlas arrives during that
    // call. Of ypos only this test remains once arrangeParts has centred the icon vertically.
    _iconAutoFly = xpos == 0 && ypos == 0;
    _icon->init(url, nameString);
    if (_width > 0) arrangeParts();
}

void VxButton::showIcon(bool visible) {
    if (_icon) _icon->setVisible(visible);
}

void VxButton::arrangeParts() {
    if (!_icon) return;
    addChild(_icon)->setY(halved(_height - _icon->height()));
    if (!_lable || !_iconAutoFly) {
        if (_icon->x() == 0) _icon->setX(halved(_width - _icon->width()));
    } else if (!lable().isEmpty()) {
        // Icon and label are centred as one block: in a frame 100 wide, an icon of 20 and a label
        // of 40 stand at 20 and 40.
        _icon->setX(halved(frameSize().width() - _icon->width() - _lable->width()));
        _lable->setX(_icon->x() + _icon->width());
    }
}

void VxButton::applySize(int width, int height) {
    // Stretching needs exactly one changed side with a cap on its axis, so both flags are never
    // set together. A change of both sides is an ordinary resize.
    const bool taller = width == _width && height != _height && options.cutY > 0;
    const bool wider = height == _height && width != _width && options.cutX > 0;
    if (taller || wider) {
        _mode = wider ? XLOOP : YLOOP;
        resetResAdv(wider ? width : height);
    } else {
        Widget::applySize(width, height);
    }
    arrangeParts();
}

void VxButton::resetResAdv(uint32_t size) {
    if (_resource.empty() || size == 0 || (options.cutX == 0 && options.cutY == 0)) return;
    const qint64 cap = _mode == XLOOP ? options.cutX : options.cutY;
    if (size <= 2 * cap) return _mode == XLOOP ? void() : debugLog("VxButton", "button尺寸纵向无法再缩小");

    const qint64 length = _mode == XLOOP ? frameSize().width() : frameSize().height();
    // Each piece is start, length in the frame and length in the result. With caps of 10, a frame
    // of 50 and a size of 80 they are {0, 10, 10}, {10, 1, 60} and {40, 10, 10}, which add up to
    // 80.
    stretchFrames(_mode, size, {{0, cap, cap}, {cap, 1, size - 2 * cap}, {length - cap, cap, cap}});
}

void VxButton::unsetup() {
    FramedButton::unsetup();
    // A button that was released has no callbacks left, so one put back on the stage needs them
    // set again.
    for (const Role role : {Role::Release, Role::Click, Role::Press, Role::Over, Role::Out}) callbackOf(role).reset();
}

// The copy shares the frames and the skin path, but gets no callback, label, icon or options.
Ref<panelkit_core::Widget> VxButton::clone() {
    const auto copy = make<VxButton>(_resource);
    copy->data = data;
    return copy;
}

panelkit_core::WrittenElement VxButton::describe() {
    auto element = placedElement(className()).text("lable", lable()).text("labelID", _labelID).text("script", script());
    element.text("soundDown", options.sound_down).text("soundOver", options.sound_over).text("icon", icon());
    element.number("width", _width).number("height", _height).number("cutx", options.cutX).number("cuty", options.cutY);
    element.number("type", _type).xmlOnly("overTip", options.over_tip);
    return element.text("listener", writtenListener()).skin("file", skinPath());
}

}  // namespace melvix::panelkit
