/*
 * Shows a button's frame and label and turns mouse or touch events into roles for the kit's
 * `changeStatus`. Frames are indexed by state, and so are the label pictures that `cacheLable`
 * makes, which lets `showState` switch both with one number. The first `draw` starts the listening
 * through `changeMode`, and `unsetup` ends it in such a way that a later `draw` starts it again.
 */
#include "panelkit_core/widgets/FramedButton.h"

#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::panelkit_core {

namespace {

// Together with the plain picture this makes four, one for each value of `Frame`.
constexpr size_t MAX_CACHED_COLORS = 3;

// The picture's size is cut to whole pixels: a text 40.7 wide gives 40.
Ref<BitmapData> pictureOf(const TextWidget& text) {
    auto picture = make<BitmapData>(qint64(text.width()), qint64(text.height()));
    picture->draw(text);
    return picture;
}

}  // namespace

FramedButton::FramedButton(Pictures frames, uint32_t mode) : _workMode(mode) {
    _resource = std::move(frames);
}

void FramedButton::created() {
    if (!_resource.empty()) setResource(_resource);
}

// An empty set is ignored and the old frames stay. The width comes from the first frame, but the
// height from the second if there is one. The qualified `applySize` passes by a kit's override.
void FramedButton::setResource(Pictures frames) {
    if (frames.empty()) return;
    _resource = std::move(frames);
    Widget::applySize(frameSize().width(), _resource[_resource.size() > OVER ? OVER : DEFAULT]->height());
}

void FramedButton::draw() {
    showFrame(enabled() ? DEFAULT : UNABLE);
    addChild(_body);
    // Starts the listening on the first draw; on later ones the mode is unchanged and the call
    // returns at once.
    changeMode(_workMode);
    placeLable();
    addChild(_lableCache);
    addChild(_lable);
    arrangeParts();
    Widget::draw();
}

// The old listeners are cancelled before the event names change, because each was registered under
// the name its role had at that time.
void FramedButton::changeMode(uint32_t mode) {
    if (_isListening && mode == _workMode) return;
    _listening.cancelCallbacks();
    _workMode = mode;
    const bool mouse = mode == MOUSE_MODE;
    const auto pick = [mouse](EventName ofMouse, EventName ofTouch) { return mouse ? ofMouse : ofTouch; };
    _event_over = pick(MouseEvent::MOUSE_OVER, TouchEvent::TOUCH_OVER);
    _event_out = pick(MouseEvent::MOUSE_OUT, TouchEvent::TOUCH_OUT);
    _event_down = pick(MouseEvent::MOUSE_DOWN, TouchEvent::TOUCH_BEGIN);
    _event_up = pick(MouseEvent::MOUSE_UP, TouchEvent::TOUCH_END);
    _event_click = pick(MouseEvent::CLICK, TouchEvent::TOUCH_END);
    _isListening = true;
    listenToPointer();
}

void FramedButton::listenToPointer() {
    for (const Role role : {Role::Over, Role::Out, Role::Press, Role::Release}) listenFor(role);
}

// A disabled button leaves the event untouched, so it travels on to others. `_listening` owns the
// listener, which lets `changeMode` and `unsetup` drop the pointer listeners and no others.
void FramedButton::listenFor(Role role) {
    const auto handle = [this, role](Event& event) {
        if (!enabled()) return;
        if (!editor.editorMode) event.stopImmediatePropagation();
        changeStatus(role, event);
    };
    Widget::addEventListener(eventOf(role), Listener::of<Event>(&_listening, handle));
}

EventName FramedButton::eventOf(Role role) const {
    switch (role) {
        case Role::Over: return _event_over;
        case Role::Out: return _event_out;
        case Role::Press: return _event_down;
        case Role::Release: return _event_up;
        case Role::Click: return _event_click;
    }
    return {};
}

void FramedButton::showFrame(Frame frame) {
    if (_resource.empty()) return;
    // Remembers the state asked for, even when the strip lacks that frame and the first picture is
    // shown instead.
    _shown = frame;
    _body->setBitmapData(_resource[size_t(frame) < _resource.size() ? frame : DEFAULT]);
}

void FramedButton::showState(Frame frame) {
    showFrame(frame);
    // With fewer label pictures than frames, the last one shown stays. Without a cache the list is
    // empty, so the null `_lableCache` is not touched.
    if (size_t(frame) < _lableRes.size()) _lableCache->setBitmapData(_lableRes[frame]);
}

void FramedButton::setEnabled(bool enabled) {
    showFrame(enabled ? DEFAULT : UNABLE);
    setMouseEnabled(enabled);
    // A disabled button's label takes the selected colour, the same one as under the pointer.
    colorLable(enabled ? LableColor::Unselected : LableColor::Selected);
}

void FramedButton::setLable(const QString& text) {
    if (!_lable) {
        _lable = addChild(makeLable(_changeColors ? OptionalRgb(_changeColors->second) : NO_COLOR));
        _lable->setAlign(TextWidget::CENTER);
    }
    _lable->setText(text);
    // Does nothing while there are no frames; `draw` places the label again once they are there.
    placeLable();
}

void FramedButton::placeLable() {
    if (_lable && !_resource.empty()) autoLableSize();
}

void FramedButton::setLableCoor(QPointF point) {
    if (_lable) _lable->setPosition(point);
}

void FramedButton::setLableBorder(OptionalRgb color) {
    if (_lable) _lable->setFontBorder(color);
}

void FramedButton::setLableSize(double width, double height) {
    if (!_lable) return;
    _lable->setSize(width, height);
    _lable->flush();
}

void FramedButton::setLabelFontSize(double size) {
    if (_lable) _lable->setFontSize(size);
}

void FramedButton::setChangeColors(Rgb selectedColor, Rgb unselectedColor) {
    _changeColors = {selectedColor, unselectedColor};
    // This is also what puts the unselected colour on an existing label at once.
    setEnabled(true);
}

void FramedButton::colorLable(LableColor which) {
    if (!_lable || !_changeColors) return;
    _lable->setTextColor(OptionalRgb(which == LableColor::Selected ? _changeColors->first : _changeColors->second));
    _lable->flush();
}

// Two colours give three pictures, for DEFAULT, OVER and CLICK. Too many colours throw before
// anything has changed. Afterwards `_lable` is null, so a second call does nothing unless
// `setLable` has made a new label.
void FramedButton::cacheLable(const std::vector<Rgb>& colorList, const std::vector<OptionalRgb>& lightColor,
                              double size, double round, bool inner) {
    if (!_lable) return;
    if (colorList.size() > MAX_CACHED_COLORS) throw Error("Not support so much color.");

    const Ref<TextWidget> text = std::exchange(_lable, nullptr);
    _lableRes = {pictureOf(*text)};
    for (size_t index = 0; index < colorList.size(); ++index) {
        text->setTextColor(OptionalRgb(colorList[index]));
        text->flush();
        // `lightColor` may be shorter than `colorList`; a missing or negative entry adds no glow.
        if (index < lightColor.size() && lightColor[index] >= 0) text->light(lightColor[index], size, round, inner);
        _lableRes.push_back(pictureOf(*text));
    }

    removeChild(text);
    removeChild(_lableCache);
    _lableCache = emplaceChild<Bitmap>(_lableRes.front());
    _lableCache->setName("lableCache");
    _lableCache->setPosition(text->position());
}

// Either every frame is replaced or none, since the new ones are collected first. `size` only sets
// the widget's size and the log text, so `slices` must already be worked out for it. The face
// keeps its old picture until the next `showFrame`.
void FramedButton::stretchFrames(uint32_t axis, uint32_t size, const Slices& slices) {
    Pictures frames;
    for (const auto& frame : _resource) {
        frames.push_back(resliceAlong(axis, *frame, slices));
        if (!frames.back()) return debugLog("VxButton", QString("a frame cannot be %1 long").arg(size));
    }
    _resource = std::move(frames);
    axis == XLOOP ? Widget::applySize(int(size), int(_height)) : Widget::applySize(int(_width), int(size));
}

void FramedButton::unsetup() {
    Widget::unsetup();
    _listening.cancelCallbacks();
    // Without this the next `draw` would take the button for listening already and register
    // nothing.
    _isListening = false;
    _event_over = _event_out = _event_down = _event_up = _event_click = {};
    _body->setBitmapData(nullptr);
    removeChild(_body);
    if (_lable) _lable->unsetup();
    removeChild(std::exchange(_lable, nullptr));
    removeChild(std::exchange(_lableCache, nullptr));
    // Must go along with `_lableCache`, because `showState` uses that pointer whenever a picture
    // exists for the frame.
    _lableRes.clear();
    setCallback(nullptr);
}

// A handler named "onOk" gives "onOk(e:MouseEvent):void"; an empty name or "null" gives an empty
// text.
QString FramedButton::listenerCode() const {
    const QString& listener = editor.callback_String;
    return listener.isEmpty() || listener == u"null" ? QString() : listener + "(e:MouseEvent):void";
}

WrittenElement FramedButton::describeLabelled() {
    return placedElement(className())
        .text("lable", lable())
        .text("labelID", _labelID)
        .text("listener", writtenListener());
}

const QString& FramedButton::writtenListener() {
    if (editor.callback_String == u"null") editor.callback_String.clear();
    return editor.callback_String;
}

}  // namespace melvix::panelkit_core
