/*
 * Gives widgets their common services: building from layouts, finding skins, running scripts and
 * writing source snippets. A skin request asks the atlas first and goes to the loader only when
 * there is no entry. The project path is static, so the latest layout element built through
 * getCompoentByXML decides it for every widget.
 */
#include "panelkit/VxComponent.h"

#include "net/loader/newer/StepLoader.h"
#include "panelkit/VxStyle.h"
#include "panelkit/layout/LayoutLoader.h"
#include "panelkit/layout/WidgetFactory.h"
#include "panelkit/services/UiResource.h"
#include "platform/core/Log.h"

namespace melvix::panelkit {

using panelkit_core::SourceSnippets;

VxComponent::VxComponent() {
    // unsetup is virtual, so the override of the derived class runs when the event comes.
    if (VxStyle::autoRelease) on(Event::REMOVED_FROM_STAGE, this, &VxComponent::unsetup);
}

void VxComponent::getComponentByURL(const QString& url, Container* host, Action onComplate) {
    LayoutLoader::me().request(url, host, std::move(onComplate));
}

Ref<VxComponent> VxComponent::getCompoentByXML(const Xml& element, Container* host, const QString& projPath,
                                               const QString& nameString) {
    // Set before building, because widgets read it while they look for their skins. A call without
    // projPath empties it.
    _projectPath = projPath;
    return as<VxComponent>(WidgetFactory({host, projPath, nameString, EDITOR.get()}).build(element));
}

void VxComponent::setIncludeParser(std::function<void(const Xml&)> parser) {
    LayoutLoader::me().setIncludeParser(std::move(parser));
}

SourceSnippets VxComponent::getAs() const {
    return declared("\timport com.vexorin.panelkit." + className() + ";\n", "public var %1:%2", "public function %1");
}

SourceSnippets VxComponent::getTs() const {
    return declared({}, "public %1:vexorin.%2", "public %1");
}

SourceSnippets VxComponent::declared(const QString& importcode, const QString& field, const QString& method) const {
    SourceSnippets result = snippets(importcode, field, method);
    // Only the part before the bracket is compared: "dispose(a)" is dropped, "disposeAll()" stays.
    if (listenerCode().section(u'(', 0, 0) == u"dispose") result.listener.clear();  // Every host has that one.
    return result;
}

void VxComponent::runScript(const QString& script) {
    if (script.isEmpty() || !cmdCaller) return debugLog("VxComponent", "script is null or cmd_caller is not defined.");

    const QStringList words = script.split(u' ');
    const auto function = cmdCaller->value(words.front());
    try {
        // "buy 3,gold" calls buy with "3" and "gold". Arguments cannot hold blanks, as only the
        // second word is split. An unknown name is passed over, and a std::exception is logged
        // instead of reaching the click that ran the script.
        if (function) function(words.size() > 1 ? words[1].split(u',') : QStringList());
    } catch (const std::exception& error) {
        debugLog("VxComponent", "can not call " + words.front() + u' ' + QString::fromUtf8(error.what()));
    }
}

void VxComponent::runScriptIfAny(const QString& script) {
    if (!script.isEmpty() && cmdCaller) runScript(script);
}

QString VxComponent::withoutProjectPath(QString path) {
    const qsizetype at = path.indexOf(_projectPath);
    return at < 0 ? path : path.remove(at, _projectPath.size());
}

void VxComponent::loadPicture(const QString& url, PictureArrival arrival) {
    const auto arrived = [arrival](const net::Resource& skin) { arrival(skin.bitmapData()); };
    // The size is read when the request is made; a later resize does not alter it.
    net::newer::StepLoader::me().addLoad(url, {this, arrived}, true, net::ResourceTypes::TYPE_BITMAP, shownSize());
}

void VxComponent::loadSkin(const QString& path, const QString& nameString, SkinArrival arrival) {
    // Removing the project path before adding it gives the same address whether or not the
    // caller's path had it.
    findSkin(path, nameString, _projectPath + withoutProjectPath(path), std::move(arrival));
}

void VxComponent::findSkin(const QString& path, const QString& nameString, const QString& url, SkinArrival arrival) {
    const UiData* entry = UiResource::me().getUiData(withoutProjectPath(path), nameString);
    // An atlas entry arrives before this call returns, so callers must have their state ready
    // beforehand.
    if (entry) return arrival({entry->bitmapData, entry->data});
    // The base is named outright, as the override above would lead back here without end.
    Widget::loadSkin(url, nameString, std::move(arrival));
}

void VxComponent::released() {
    debugLog("VxComponent", "【自动释放】:" + className());
}

}  // namespace melvix::panelkit
