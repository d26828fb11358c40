/*
 * Cuts two skins into a bar, a button and a panel, and lays them out as a drop-down list. Skins
 * come through the constructor, `init` or `setupFromBitmapdata`, and `draw` does nothing until the
 * bar, the button and the panel each have theirs. The list is a child of the panel, so adding or
 * removing the panel shows or hides the choices. The button's callback leads to `open`, which puts
 * a click listener on the stage; that listener leads to `close`, which reports and shows the
 * selected label.
 */
#include "panelkit_core/widgets/DropDown.h"

#include "platform/display/Stage.h"

namespace melvix::panelkit_core {

namespace {

// Serves `rowWidth` until the first full `draw` has added the bar; that draw then gives the list
// its real row width.
constexpr uint32_t ROW_WIDTH_WITHOUT_BAR = 100;

}  // namespace

DropDown::DropDown(Parts parts, Pictures buttonFrames, Pictures barSkin, Pictures panelSkin)
    : _parts(std::move(parts)), _buttonFrames(std::move(buttonFrames)), _barSkin(std::move(barSkin)) {
    _resource = std::move(panelSkin);
    _parts.panel->addChild(_parts.list);
    _parts.button->setCallback(guard([this](Event& event) { open(event); }));
}

// The cut sizes are stored before the requests because the callbacks read them. Either picture may
// come first: each callback calls `draw`, which waits for the other skin. While the width is still
// 0 they only keep the slices.
void DropDown::init(const Paths& res, uint32_t cutsize, uint32_t cutx, uint32_t cuty) {
    std::tie(_cutsize, _cutx, _cuty) = std::tuple(cutsize, cutx, cuty);
    requestPicture(res[0], [this](const Ref<BitmapData>& picture) {
        if (picture) cutMainSkin(*picture);
        if (_width != 0) draw();
    });
    requestPicture(res[1], [this](const Ref<BitmapData>& picture) {
        if (picture) setup(cutPanel(*picture, _cutx, _cuty));
        if (_width != 0) draw();
    });
}

void DropDown::setupFromBitmapdata(const BitmapData& mainRes, const BitmapData& bgRes, uint32_t cutsize, uint32_t cutx,
                                   uint32_t cuty) {
    std::tie(_cutsize, _cutx, _cuty) = std::tuple(cutsize, cutx, cuty);
    cutMainSkin(mainRes);
    setup(cutPanel(bgRes, cutx, cuty));
    draw();
}

// A picture 60 high gives the bar rows 0 to 29 and the button rows 30 to 59. With an odd height
// the last row is not used.
void DropDown::cutMainSkin(const BitmapData& picture) {
    const QRect upper(0, 0, picture.width(), picture.height() / 2);
    _barSkin = cutBar(*picture.copy(upper), _cutsize, XLOOP);
    _buttonFrames = cutStrip(*picture.copy(upper.translated(0, upper.height())), FramedButton::FRAME_COUNT);
}

void DropDown::addStuff(const QString& lable, const QVariant& data) {
    _parts.list->addStuff(lable, data);
    draw();
}

void DropDown::clearStuff() {
    _parts.lable->setText({});
    _parts.list->removeAllStuff();
}

void DropDown::setFormat(uint32_t blockH, OptionalRgb textColor, OptionalRgb hoverColor, double hoverAlpha,
                         uint32_t textSize) {
    _parts.list->adoptFormat({rowWidth(), blockH, textColor, hoverColor, hoverAlpha, textSize});
}

// The panel's side borders are taken off: a bar of 200 with a `_cutx` of 8 leaves 184. The floor
// of 0 matters because a negative double must not be converted to an unsigned number.
uint32_t DropDown::rowWidth() const {
    return contains(_parts.bar) ? uint32_t(std::max(0.0, _parts.bar->width() - 2.0 * _cutx)) : ROW_WIDTH_WITHOUT_BAR;
}

void DropDown::setLableFormat(OptionalRgb textColor, double fontSize, double posx, double posy) {
    _parts.lable->setTextColor(textColor);
    _parts.lable->setFontSize(fontSize);
    _parts.lable->setPosition(posx, posy);
}

// The order counts: the button takes its size from its frames, the bar gets the width that the
// button leaves, and the panel and the rows follow the bar. With a width of 200 and a button of
// 24, the bar is 176 wide.
void DropDown::draw() {
    if (_buttonFrames.empty() || _barSkin.empty() || _resource.empty()) return;
    const auto& [bar, lable, button, panel, list] = _parts;

    button->setResource(_buttonFrames);
    bar->setup(_barSkin);
    bar->setSize(std::max(0.0, _width - button->width()), bar->height());
    addChild(bar);
    addChild(lable);
    addChild(button)->setX(bar->width());

    removeChild(panel);
    panel->setup(_resource);
    panel->setY(bar->height());
    panel->setSize(bar->width(), list->height() + 2.0 * _cuty);
    list->setPosition(_cutx, _cuty);
    list->setBlockW(rowWidth());
    Widget::draw();
}

void DropDown::open(Event& event) {
    if (inEditor() || isOpen() || !stage()) return;
    addChild(_parts.panel);
    event.stopPropagation();
    // A redraw can hide the panel without `close`, which leaves the old stage listener in place.
    // Dropping it here keeps a single one.
    _watching.cancelCallbacks();
    stage()->on(MouseEvent::CLICK, &_watching, guard([this](const Event& click) { close(click); }));
}

// A click on the button itself leaves the panel open. An empty label counts as no selection, so
// the panel then closes without a report.
void DropDown::close(const Event& click) {
    if (click.target() == _parts.button.get()) return;
    _watching.cancelCallbacks();
    if (!lable().isEmpty()) {
        // Calls a copy, so that a handler may replace or clear `callBack` while it runs.
        if (const auto report = callBack) report(lable());
        showChoice();
    }
    removeChild(_parts.panel);
}

void DropDown::showChoice() {
    _parts.lable->setText(lable());
    _parts.lable->autoGrow();
}

void DropDown::addEventListener(EventName type, Listener listener) {
    // Listeners that belong to this object stay on it, since the list would not send them this
    // widget's own events.
    if (inEditor() || listener.belongsTo(this)) return Widget::addEventListener(type, std::move(listener));
    _parts.list->addEventListener(type, std::move(listener));
}

// Where a listener went depended on the editor state when it was added, so it is taken off both
// places.
void DropDown::removeEventListener(EventName type, const Listener& listener) {
    Widget::removeEventListener(type, listener);
    _parts.list->removeEventListener(type, listener);
}

void DropDown::unsetup() {
    Widget::unsetup();
    _watching.cancelCallbacks();
    for (const Ref<Widget>& part : std::array<Ref<Widget>, 4>{_parts.bar, _parts.panel, _parts.button, _parts.list}) {
        removeChild(part);
        part->unsetup();
    }
}

WrittenElement DropDown::describe() {
    const ListFormat& format = _parts.list->format();
    WrittenElement element(className());
    element.skin("file", _paths[0]).text("file_bg", _paths[1]).text("name", name());
    element.number("width", _width).number("height", _height).number("x", x()).number("y", y());
    element.number("cutsize", _cutsize).number("cutx", _cutx).number("cuty", _cuty);
    element.number("hoverColor", format.hoverColor).number("hoverAlpha", format.hoverAlpha);
    return element.number("blockH", format.blockH).number("color", format.textColor);
}

}  // namespace melvix::panelkit_core
