/*
 * Sizes are checked before they are stored, and a widget that holds a skin repaints at once; other
 * changes can wait for a one-shot ENTER_FRAME listener that draws at the next frame. Picture and
 * skin requests wrap the arrival before passing it to the kit's loader, so that an `Error` thrown
 * in it is logged. The remaining functions describe the widget for an editor, as layout elements
 * and as source text.
 */
#include "panelkit_core/Widget.h"

#include "platform/core/Limits.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::panelkit_core {

namespace {

bool isPossibleSide(double side) {
    // Not-a-number fails both comparisons and is refused. A side such as -0.5 passes, because the
    // later cut to int makes it 0.
    return side > -1 && side <= limits::MAX_WIDGET_SIDE;
}

template <class Function>
auto loggingErrors(const QString& url, Function function) {
    return [url, function = std::move(function)](const auto& result) {
        try {
            function(result);
        } catch (const Error& error) {
            debugLog("VxComponent", loggable(url) + ": " + QString::fromUtf8(error.what()));
        }
    };
}

}  // namespace

void Widget::setSize(double width, double height) {
    if (isPossibleSide(width) && isPossibleSide(height)) return applySize(int(width), int(height));
    debugLog("VxComponent", QString("%1 cannot be %2 by %3").arg(name(), numberText(width), numberText(height)));
}

void Widget::applySize(int width, int height) {
    _width = width;
    _height = height;
    if (!_resource.empty()) draw();
}

void Widget::reapplySize() {
    if (_width > 0 && _height > 0) setSize(_width, _height);
}

void Widget::show() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void Widget::unsetup() {
    // The subclass's hook runs first, while the skin pictures are still held.
    released();
    off(this);
    cancelCallbacks();
    _resource.clear();
}

QString Widget::className() const {
    throw Error("[VxComponent] 子类必须覆盖get className方法！");
}

void Widget::invalidate() {
    on(Event::ENTER_FRAME, this, &Widget::onInvalidate);
}

void Widget::onInvalidate() {
    // Taken off before drawing, so that an invalidate() made inside draw() keeps its listener and
    // gets a frame of its own.
    off(Event::ENTER_FRAME, this, &Widget::onInvalidate);
    draw();
}

void Widget::draw() {
    if (_width == 0) _width = Sprite::width();
    if (_height == 0) _height = Sprite::height();
    dispatch(Event::RESIZE);
}

void Widget::requestPicture(const QString& url, PictureArrival arrival) {
    loadPicture(url, guard(loggingErrors(url, std::move(arrival))));
}

void Widget::requestSkin(const QString& path, const QString& nameString, SkinArrival arrival) {
    // A skin that arrives for an earlier path is dropped; requestPicture() has no such rule, so
    // its requests do not cancel one another.
    loadSkin(path, nameString, latestOnly(loggingErrors(path, std::move(arrival))));
}

void Widget::loadSkin(const QString& path, const QString& /*nameString*/, SkinArrival arrival) {
    loadPicture(path, [arrival = std::move(arrival)](const Ref<BitmapData>& picture) { arrival({picture}); });
}

SourceSnippets Widget::snippets(const QString& importcode, const QString& field, const QString& method) const {
    SourceSnippets result{importcode};
    if (!name().isEmpty() && !name().startsWith(u"instance")) {
        result.name = "\t\t" + field.arg(name(), className()) + ";\n";
    }
    if (const QString code = listenerCode(); !code.isEmpty()) {
        result.listener = "\t\t" + method.arg(code) + "\n\t\t{\n\t\t\n\t\t}\n";
    }
    return result;
}

WrittenElement Widget::placedElement(const QString& tag) const {
    return WrittenElement(tag).text("name", name()).number("x", x()).number("y", y());
}

std::vector<WrittenElement> Widget::describeChildren() const {
    std::vector<WrittenElement> elements;
    for (const auto& child : children()) {
        if (const auto widget = as<Widget>(child)) elements.push_back(widget->describe());
    }
    return elements;
}

int halved(double difference) {
    // The shift rounds down where a division would round towards zero: -5.7 is cut to -5 and gives
    // -3, while 5.7 gives 2.
    return toInt32(difference) >> 1;
}

}  // namespace melvix::panelkit_core
