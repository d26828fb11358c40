#include "panelkit_old/layout/LayoutLoader.h"

#include "net/loader/older/StepLoader.h"
#include "panelkit_old/VxComponent.h"

namespace melvix::panelkit_old {

LayoutLoader& LayoutLoader::me() {
    static auto& instance = *new LayoutLoader;
    return instance;
}

void LayoutLoader::fetch(const QString& url, bool pooled, Arrival arrival) {
    auto& loader = net::older::StepLoader::me();
    loader.addLoad(url, {this, [arrival](const net::Resource& file) { arrival(file.xml()); }}, pooled, loader.TYPE_XML,
                   {this, [arrival] { arrival({}); }});
}

bool LayoutLoader::add(const LayoutElement& element, const LayoutElement& /*root*/, Container& host) {
    return !element.isInclude() && host.addChild(VxComponent::getCompoentByXML(element.xml(), &host));
}

std::optional<QString> LayoutLoader::addIncluded(const Xml& root, Container& host) {
    if (root.isNull()) throw Error("an included file cannot be read");
    for (const Xml& element : root.children()) {
        if (!add(element, root, host)) throw Error("[VxComponent] " + QString::fromUtf16(NESTED_INCLUDE));
    }
    return std::nullopt;
}

}  // namespace melvix::panelkit_old
