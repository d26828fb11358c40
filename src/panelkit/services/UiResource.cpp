#include "panelkit/services/UiResource.h"

#include "platform/core/Log.h"

namespace melvix::panelkit {

namespace {

QString keyOf(const QString& path, const QString& nameString) {
    return nameString + u'_' + path;
}

}  // namespace

UiResource& UiResource::me() {
    static auto& instance = *new UiResource;
    return instance;
}

void UiResource::setReady(std::function<void(const QString&)> ready) {
    _ready = std::move(ready);
    _index = {};
    _sheet = nullptr;
}

void UiResource::setConf(const QString& index) {
    const auto root = Xml::parse(index);
    if (!root) return debugLog("UiResource", "无法处理ui配置文件");
    _index = *root;
    buildWhenComplete();
}

void UiResource::setBitmapdata(Ref<BitmapData> sheet) {
    _sheet = std::move(sheet);
    buildWhenComplete();
}

const UiData* UiResource::getUiData(const QString& name, const QString& nameString) const {
    const auto found = _lib.constFind(keyOf(name, nameString));
    return found == _lib.constEnd() ? nullptr : &*found;
}

void UiResource::buildWhenComplete() {
    if (_index.isNull() || !_sheet) return;
    const Xml index = std::exchange(_index, {});
    const Ref<BitmapData> sheet = std::exchange(_sheet, nullptr);

    const QString nameString = index.attribute("nameString");
    for (const Xml& row : index.children("res")) {
        if (row.attribute("name").isEmpty()) continue;
        UiData skin;
        skin.format(*sheet, row, nameString);
        if (skin.bitmapData) _lib[keyOf(skin.name, nameString)] = skin;
    }
    if (const auto ready = _ready) ready(nameString);
}

}  // namespace melvix::panelkit
