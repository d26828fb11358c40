#include "panelkit/layout/WidgetFactory.h"

#include "panelkit/Widgets.h"
#include "panelkit/layout/LayoutLoader.h"
#include "panelkit/text/LanguageAnalyzer.h"

namespace melvix::panelkit {

Ref<panelkit_core::Widget> WidgetFactory::build(const LayoutElement& element) {
    using Builder = Ref<panelkit_core::Widget> (*)(WidgetFactory&, const LayoutElement&);
    static const QHash<QString, Builder> builders{
        {"VxBitmap", buildAs<VxBitmap>},       {"VxBitmapNumber", buildAs<VxBitmapNumber>},
        {"VxButton", buildAs<VxButton>},       {"VxButtonGroup", buildAs<VxButtonGroup>},
        {"VxFlyBox", buildAs<VxFlyBox>},       {"VxFrameMovie", buildAs<VxFrameMovie>},
        {"VxHBox", buildAs<VxHBox>},           {"VxImageBox", buildAs<VxImageBox>},
        {"VxMirrorBox", buildAs<VxMirrorBox>}, {"VxMirrorLoop", buildAs<VxMirrorLoop>},
        {"VxRadioBtn", buildAs<VxRadioBtn>},   {"VxSelecter", buildAs<VxSelecter>},
        {"VxShape", buildAs<VxShape>},         {"VxSwf", buildAs<VxSwf>},
        {"VxTable", buildAs<VxTable>},         {"VxText", buildAs<VxText>},
        {"VxVBox", buildAs<VxVBox>},           {"VxWindow", buildAs<VxWindow>},
    };
    if (element.isInclude()) LayoutLoader::me().requestInclude(path(element, "src"));
    const Builder builder = builders.value(element.tag());
    return builder ? builder(*this, element) : nullptr;
}

QString WidgetFactory::translationOr(const QString& id, const QString& literal) const {
    return LanguageManager::translationOr(id, literal);
}

Ref<panelkit_core::MirrorBox> WidgetFactory::makeMirrorBox() const {
    return make<VxMirrorBox>();
}

void WidgetFactory::configure(VxText& text, const LayoutElement& element) {
    text.editor = {element.text("binding"), element.text("scriptVarBinding")};
    ElementFactory::configure(text, element);
    auto* binders = dynamic_cast<IProBindingContainer*>(_context.host);
    if (binders && !text.binding().isEmpty()) binders->addBinder(refOf(&text));
}

void WidgetFactory::configure(VxButton& button, const LayoutElement& element) {
    button.data = element.text("file");
    button.options = {.scrpit_String = element.text("script"),
                      .over_tip = element.text("overTip"),
                      .sound_over = element.text("soundOver"),
                      .sound_down = element.text("soundDown"),
                      .cutX = element.whole("cutx"),
                      .cutY = element.whole("cuty")};
    button.setType(element.whole("type"));
    if (const QString icon = element.text("icon"); !icon.isEmpty()) button.setIcon(icon, 0, 0, _context.nameString);
    button.init(path(element, "file"), _context.nameString);
    button.setLable(element.text("lable"));
    button.setLabelID(element.text("labelID"));
    setSize(button, element);
    bindListener(button, element);
}

void WidgetFactory::configure(VxRadioBtn& radio, const LayoutElement& element) {
    radio.data = element.text("file");
    radio.init(path(element, "file"), _context.nameString);
    radio.setLable(getText(element, "lable", "labelID"));
    radio.setLabelID(element.text("labelID"));
    radio.setGroupName(element.text("group"));
    bindRadioListener(radio, element);
}

void WidgetFactory::configure(VxBitmap& bitmap, const LayoutElement& element) {
    bitmap.init(element.text("src"), _context.nameString);
    bitmap.setZoom(element.finite("zoom"));
    bitmap.setScript(element.text("script"));
    bitmap.setGlobalClick(element.isOne("global_click"));
    bitmap.setDefaultAlpha(element.finite("alpha", 1));
    bitmap.setClickAlpha(element.finite("click_alpha", 1));
    bitmap.setBeButton(element.isOne("buttonMode") || bitmap.answersClicks());
}

void WidgetFactory::configure(VxTable& table, const LayoutElement& element) {
    table.setMaxLine(std::max(element.integer("maxline"), 0));
    ElementFactory::configure(table, element);
}

void WidgetFactory::configure(VxSwf& movie, const LayoutElement& element) {
    movie.setSrc(path(element, "src"));
    movie.setZoom(element.finite("zoom"));
}

void WidgetFactory::configure(VxBitmapNumber& number, const LayoutElement& element) {
    number.init(element.text("src"), _context.nameString);
    number.setTextValue("1");
    number.setAlign(element.whole("align"));
}

void WidgetFactory::configure(VxShape& shape, const LayoutElement& element) {
    setSize(shape, element);
    shape.setFillColor(element.whole("fillColor"));
    shape.setTickNess(element.finite("tickNess"));
    shape.setWorkMode(element.whole("workMode"));
    shape.setColor(element.whole("color"));
    shape.setOffX(element.finite("offX"));
    shape.setOffY(element.finite("offY"));
    shape.setRadius(element.finite("radius"));
}

}  // namespace melvix::panelkit
