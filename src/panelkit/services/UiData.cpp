#include "panelkit/services/UiData.h"

#include "panelkit_core/layout/LayoutElement.h"
#include "platform/core/Limits.h"
#include "platform/core/Log.h"

namespace melvix::panelkit {

void UiData::format(const BitmapData& sheet, const Xml& row, const QString& nameString) {
    this->nameString = nameString;
    const panelkit_core::LayoutElement element(row);
    const QSize size(element.integer("w"), element.integer("h"));
    if (!limits::fitsPicture(size.width(), size.height())) {
        return debugLog("UiData", "无效的ui配置数据，" + element.text("name"));
    }

    const auto position = [&](const char* key) {
        return std::clamp(element.integer(key), -limits::MAX_PICTURE_SIDE, limits::MAX_PICTURE_SIDE);
    };
    bitmapData = sheet.copy({QPoint(position("posx"), position("posy")), size});
    type = element.whole("type");
    name = element.text("path");
    data = {element.integer("cutx1"), element.integer("cuty1"), element.integer("cutx2"), element.integer("cuty2")};
}

}  // namespace melvix::panelkit
