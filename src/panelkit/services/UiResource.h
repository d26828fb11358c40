#pragma once

#include <QHash>

#include "panelkit/services/UiData.h"

namespace melvix::panelkit {

/// The skin atlas. An index and a sheet are handed in, in either order, and their skins join those of earlier ones.
class UiResource {
public:
    static UiResource& me();

    /// Gets the namespace of each atlas that has been built. Setting it discards a half that is waiting.
    void setReady(std::function<void(const QString&)> ready);
    void setConf(const QString& index);
    void setBitmapdata(Ref<BitmapData> sheet);

    /// Null when there is no such skin. Valid until the next atlas is built.
    const UiData* getUiData(const QString& name, const QString& nameString) const;
    const QHash<QString, UiData>& lib() const { return _lib; }

private:
    void buildWhenComplete();

    QHash<QString, UiData> _lib;
    Xml _index;
    Ref<BitmapData> _sheet;
    std::function<void(const QString&)> _ready;
};

}  // namespace melvix::panelkit
