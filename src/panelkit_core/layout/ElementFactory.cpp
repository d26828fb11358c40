/*
 * Attributes of a layout element are read here and handed to the setters of the widget made for
 * it. For a widget made by buildAs(), place() comes first and gives it its position, its name and
 * its field in the host; then the configure() overload for its class sets the size, skin and the
 * rest. Overloads for containers end in buildChildren(), which calls the kit's build() for each
 * child element and so recurses down the tree. Buttons get their callbacks by name from the host
 * through bind().
 */
#include "panelkit_core/layout/ElementFactory.h"

namespace melvix::panelkit_core {

void ElementFactory::place(const Ref<Widget>& widget, const LayoutElement& element) {
    widget->setPosition(element.finite("x"), element.finite("y"));
    widget->setName(element.text("name"));
    // The host's field is filled before the widget is configured, so it may already point to a
    // widget that has no size, skin or children yet.
    if (_host && !widget->name().isEmpty()) _host->receive(widget->name(), widget);
}

void ElementFactory::setSize(Widget& widget, const LayoutElement& element) {
    widget.setSize(element.length("width"), element.length("height"));
}

void ElementFactory::buildChildren(Widget& parent, const LayoutElement& element) {
    for (const Xml& childElement : element.xml().children()) {
        const Ref<Widget> child = parent.addChild(build(childElement));
        // build() gives null for an include or an unknown tag, so there may be no child to report
        // to the editor.
        if (child && _context.editor) _context.editor->configListener(*child);
    }
}

QString ElementFactory::getText(const LayoutElement& element, const QString& textValue, const QString& textID) const {
    return translationOr(element.text(textID), element.text(textValue));
}

// Missing attributes are assigned too: without `fontSize` the size becomes 0, and without
// `fontColor` the colour becomes 0, which is black. The background and the two borders are read
// with color() instead, so for them a missing attribute means NO_COLOR.
void ElementFactory::configure(TextWidget& text, const LayoutElement& element) {
    setSize(text, element);
    const QString value = getText(element, "textValue", "textID");
    // The placeholder text is kept for an editor only; elsewhere the widget starts empty.
    text.setText(value == TextWidget::PLACEHOLDER && !_context.editor ? QString() : value);
    text.setTextID(element.text("textID"));
    text.setFontSize(element.length("fontSize"));
    text.setAlign(element.whole("alignType"));
    text.setWrapFlg(element.whole("wrapType"));
    text.setFontBorder(element.integer("filterColor"));
    text.setTextColor(element.integer("fontColor"));
    text.setType(element.whole("type"));
    text.setFontBold(element.flag("bold"));
    text.setBgColor(element.color("bgColor"));
    text.setLtBorder(element.color("ltColor"));
    text.setRbBorder(element.color("rbColor"));
    text.setIsPassword(element.flag("password"));
    text.flush();
}

void ElementFactory::configure(SkinnedWindow& window, const LayoutElement& element) {
    window.origWidth = int(element.length("origW"));
    window.origHeight = int(element.length("origH"));
    window.initBg(path(element, "file"), element.integer("x1"), element.integer("y1"), element.integer("x2"),
                  element.integer("y2"), _context.nameString);
    setSize(window, element);
    // Keeps the path as the layout wrote it, without `projPath`, so that skinPath() gives back the
    // attribute's own text.
    window.data = element.text("file");
    buildChildren(window, element);
}

void ElementFactory::skinBox(MirrorBox& box, const LayoutElement& element, const QString& fileName) {
    setSize(box, element);
    box.data = element.text(fileName);
    box.init(path(element, fileName), element.whole("cutx"), element.whole("cuty"), _context.nameString);
}

void ElementFactory::configure(MirrorBox& box, const LayoutElement& element) {
    skinBox(box, element, "file");
    buildChildren(box, element);
}

void ElementFactory::configure(MirrorLoop& bar, const LayoutElement& element) {
    setSize(bar, element);
    bar.data = element.text("file");
    bar.init(path(element, "file"), element.whole("cutsize"), element.whole("workmode"), _context.nameString);
}

void ElementFactory::configure(ImageSlot& slot, const LayoutElement& element) {
    setSize(slot, element);
    // The background takes its size and cuts from the slot's own element. It goes through
    // skinBox() and not configure(), which would also build the element's children into it.
    if (!element.text("bg").isEmpty()) skinBox(*slot.addChild(makeMirrorBox()), element, "bg");
    // The number is cut before the comparison, so "1.5" counts as 1 here.
    slot.setShowNum(element.integer("shownum") == 1);
}

void ElementFactory::configure(DropDown& selecter, const LayoutElement& element) {
    setSize(selecter, element);
    selecter.setPath({element.text("file"), element.text("file_bg")});
    selecter.setFormat(element.length("blockH"), element.integer("color"), element.integer("hoverColor"),
                       element.finite("hoverAlpha"));
    selecter.init({path(element, "file"), path(element, "file_bg")}, element.whole("cutsize"), element.whole("cutx"),
                  element.whole("cuty"));
}

void ElementFactory::configure(Table& table, const LayoutElement& element) {
    for (const LayoutElement column : element.xml().children()) {
        // Children with other tags are passed over and give no column.
        if (column.tag() != u"TR") continue;
        table.addTr(getText(column, "text", "textID"), column.length("width"), column.whole("align"),
                    column.length("size"), column.integer("border"), column.integer("color"), column.text("textID"));
    }
    table.setPath(element.text("path_tr"), element.text("path_td"));
    table.init(path(element, "path_tr"), path(element, "path_td"), element.whole("cutx_tr"), element.whole("cutx_td"));
    table.formatTable();
}

void ElementFactory::bindListener(FramedButton& button, const LayoutElement& element) {
    bind(button, element, "中发现所需要的按钮响应函数");
}

void ElementFactory::bindRadioListener(FramedButton& radio, const LayoutElement& element) {
    bind(radio, element, "中发现所需要的单选/复选框响应函数");
}

void ElementFactory::bind(FramedButton& button, const LayoutElement& element, const QString& lacking) {
    // Stored before the checks below, so the button keeps the listener's name even when nothing is
    // bound.
    const QString name = button.editor.callback_String = element.text("listener");
    // Tests the container and not `_host`: building without a host stays silent, while a host that
    // is no LayoutHost still gets the message for each listener it lacks.
    if (!_context.host || name.isEmpty() || name == u"null") return;

    const LayoutHost::Handler handler = _host ? _host->handler(name) : nullptr;
    if (!handler) return debugLog("VxComponent", "未在" + _context.host->name() + lacking + name);
    // `id` is read when the callback runs, so the handler gets the value the button has then. The
    // captured reference does not keep the button alive, so the callback must not outlive it.
    button.setCallback([handler, &button](Event& event) { handler(event, button.id); });
}

}  // namespace melvix::panelkit_core
