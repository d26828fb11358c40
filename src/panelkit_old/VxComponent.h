#pragma once

#include "panelkit_core/Widget.h"
#include "panelkit_core/layout/LayoutHost.h"
#include "platform/core/Xml.h"

namespace melvix::panelkit_old {

using panelkit_core::LayoutHost;
using panelkit_core::NO_COLOR;
using panelkit_core::OptionalRgb;
using panelkit_core::Pictures;

/// The base of the older kit's widgets, and its way to layout files. Skins come through `net::older::StepLoader`,
/// which throws for an empty path and says nothing of a failure.
class VxComponent : public virtual panelkit_core::Widget {
public:
    /// Builds a layout file into `container`, which is best a `LayoutHost`, and then calls `onComplate`. Layouts are
    /// built one at a time, and their skins may arrive later. A layout that fails is logged and calls nothing.
    /// The request ends with the container: keep that alive.
    static void getComponentByURL(const QString& url, Container* container, Action onComplate);
    /// Builds one element and binds it to the container, without adding it. Null for an include or an unknown tag.
    /// Without a container the widget is built for an editor.
    static Ref<VxComponent> getCompoentByXML(const Xml& xml, Container* container, const QString& projPath = {});
    /// Takes over the included files until the next layout arrives.
    static void setIncludeParser(std::function<void(const Xml&)> parser);

    panelkit_core::SourceSnippets getAs() const;

    static inline Ref<panelkit_core::IVxEditor> EDITOR;

protected:
    void loadPicture(const QString& url, PictureArrival arrival) override;
    bool inEditor() const override { return EDITOR != nullptr; }
};

}  // namespace melvix::panelkit_old
