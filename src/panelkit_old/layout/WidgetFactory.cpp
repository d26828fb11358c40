#include "panelkit_old/layout/WidgetFactory.h"

#include "panelkit_old/Widgets.h"
#include "panelkit_old/layout/LayoutLoader.h"
#include "panelkit_old/text/LanguageAnalyzer.h"

namespace melvix::panelkit_old {

Ref<panelkit_core::Widget> WidgetFactory::build(const LayoutElement& element) {
    using Builder = Ref<panelkit_core::Widget> (*)(WidgetFactory&, const LayoutElement&);
    static const QHash<QString, Builder> builders{
        {"VxWindow", buildAs<VxWindow>},
        {"VxText", buildAs<VxText>},
        {"VxButtonGroup", buildAs<VxButtonGroup>},
        {"VxFlyBox", buildAs<VxFlyBox>},
        {"VxHBox", buildAs<VxHBox>},
        {"VxVBox", buildAs<VxVBox>},
        {"VxMirrorBox", buildAs<VxMirrorBox>},
        {"VxImageBox", buildAs<VxImageBox>},
        {"VxButton", buildAs<VxButton>},
        {"VxRadioBtn", buildAs<VxRadioBtn>},
        {"VxMirrorLoop", buildAs<VxMirrorLoop>},
        {"VxSelecter", buildAs<VxSelecter>},
        {"VxTable", buildAs<VxTable>},
        {"VxBitmap", buildAs<VxBitmap>},
    };
    if (element.isInclude()) LayoutLoader::me().requestInclude(path(element, "src"));
    const Builder builder = builders.value(element.tag());
    if (!builder) return nullptr;

    const auto widget = builder(*this, element);
    if (_host && LayoutLoader::me().isBuilding(_context.host)) {
        _host->setRealSize(std::max(_host->realWidth(), std::trunc(widget->width())),
                           std::max(_host->realHeight(), std::trunc(widget->height())));
    }
    return widget;
}

QString WidgetFactory::translationOr(const QString& id, const QString& literal) const {
    return LanguageManager::translationOr(id, literal);
}

Ref<panelkit_core::MirrorBox> WidgetFactory::makeMirrorBox() const {
    return make<VxMirrorBox>();
}

void WidgetFactory::dress(VxButton& button, const LayoutElement& element) {
    button.data = element.text("file");
    button.init(path(element, "file"));
    button.setLable(getText(element, "lable", "labelID"));
    button.setLabelID(element.text("labelID"));
}

void WidgetFactory::configure(VxButton& button, const LayoutElement& element) {
    dress(button, element);
    bindListener(button, element);
}

void WidgetFactory::configure(VxRadioBtn& radio, const LayoutElement& element) {
    dress(radio, element);
    radio.setGroupName(element.text("group"));
    bindRadioListener(radio, element);
}

void WidgetFactory::configure(VxBitmap& bitmap, const LayoutElement& element) {
    bitmap.editor.src = element.text("src");
    bitmap.setSrc(path(element, "src"));
    bitmap.setZoom(element.finite("zoom"));
}

}  // namespace melvix::panelkit_old
