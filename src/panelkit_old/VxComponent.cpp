#include "panelkit_old/VxComponent.h"

#include "net/loader/older/StepLoader.h"
#include "panelkit_old/layout/LayoutLoader.h"
#include "panelkit_old/layout/WidgetFactory.h"

namespace melvix::panelkit_old {

void VxComponent::getComponentByURL(const QString& url, Container* container, Action onComplate) {
    LayoutLoader::me().request(url, container, std::move(onComplate));
}

Ref<VxComponent> VxComponent::getCompoentByXML(const Xml& xml, Container* container, const QString& projPath) {
    return as<VxComponent>(WidgetFactory({container, projPath, {}, EDITOR.get()}).build(xml));
}

void VxComponent::setIncludeParser(std::function<void(const Xml&)> parser) {
    LayoutLoader::me().setIncludeParser(std::move(parser));
}

panelkit_core::SourceSnippets VxComponent::getAs() const {
    return snippets("\timport com.Vexorin.PanelKit." + className() + ";\n", "public var %1:%2", "public function %1");
}

void VxComponent::loadPicture(const QString& url, PictureArrival arrival) {
    const auto deliver = [arrival = std::move(arrival)](const net::Resource& skin) { arrival(skin.bitmapData()); };
    net::older::StepLoader::me().addLoad(url, {this, deliver});
}

}  // namespace melvix::panelkit_old
