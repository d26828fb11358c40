#pragma once

#include "panelkit_core/skin/Skin.h"
#include "platform/core/Xml.h"

namespace melvix::panelkit {

/// One skin of an atlas.
struct UiData {
    /// Cuts the skin that a row of the index names out of the sheet. An impossible size is logged and gives no picture.
    void format(const BitmapData& sheet, const Xml& row, const QString& nameString = {});

    Ref<BitmapData> bitmapData;
    std::array<int, 4> data{};  ///< cutx1, cuty1, cutx2 and cuty2
    uint32_t type = 0;          ///< a `VxComponent::TypeId`
    QString name;               ///< the path that widgets ask for
    QString nameString;
};

}  // namespace melvix::panelkit
