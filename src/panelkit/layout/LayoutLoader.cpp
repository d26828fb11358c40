#include "panelkit/layout/LayoutLoader.h"

#include "net/loader/newer/StepLoader.h"
#include "panelkit/VxComponent.h"
#include "platform/core/Log.h"

namespace melvix::panelkit {

LayoutLoader& LayoutLoader::me() {
    static auto& instance = *new LayoutLoader;
    return instance;
}

void LayoutLoader::fetch(const QString& url, bool pooled, Arrival arrival) {
    if (url.isEmpty()) return arrival({});
    auto& loader = net::newer::StepLoader::me();
    loader.addLoad(url, {this, [arrival](const net::Resource& file) { arrival(file.xml()); }}, pooled, loader.TYPE_XML);
}

void LayoutLoader::applyRoot(const LayoutElement& root, Container& host) {
    auto* fields = dynamic_cast<LayoutHost*>(&host);
    if (fields) {
        fields->setRealSize(root.length("width"), root.length("height"));
        fields->setDragSwitch(root.whole("drag") != 0);
    }

    const QPointF fly(root.finite("flyx"), root.finite("flyy"));
    const bool flies = fields && (fly.x() > 0 || fly.y() > 0) && fields->setFly(fly);
    const QPoint position(root.integer("x"), root.integer("y"));
    if (!flies && !position.isNull()) host.setPosition(position);

    if (const QString name = root.text("name"); !name.isEmpty() && !name.contains(u"instance")) host.setName(name);
}

bool LayoutLoader::add(const LayoutElement& element, const LayoutElement& root, Container& host) {
    return host.addChild(VxComponent::getCompoentByXML(element.xml(), &host, {}, root.text("nameString"))) != nullptr;
}

std::optional<QString> LayoutLoader::addIncluded(const Xml& root, Container& host) {
    for (const LayoutElement element : root.children()) {
        if (element.isInclude()) {
            debugLog("VxComponent", QString::fromUtf16(NESTED_INCLUDE));
            return element.text("src");
        }
        add(element, root, host);
    }
    return std::nullopt;
}

}  // namespace melvix::panelkit
