#pragma once

#include "panelkit/Hooks.h"
#include "panelkit_core/Widget.h"
#include "panelkit_core/layout/LayoutHost.h"
#include "platform/core/Xml.h"
#include "platform/movie/PictureReader.h"

namespace melvix::panelkit {

using panelkit_core::LayoutHost;
using panelkit_core::NO_COLOR;
using panelkit_core::OptionalRgb;
using panelkit_core::Pictures;

/// The base of the newer kit's widgets, and its way to layout files. Skins come from the atlas, or else through
/// `net::newer::StepLoader`.
class VxComponent : public virtual panelkit_core::Widget {
public:
    /// The `type` of an atlas's rows.
    enum TypeId : uint32_t {
        VxWINDOW = 1,
        VxBITMAP = 2,
        VxMIRRORBOX = 3,
        VxBUTTON = 4,
        VxHLOOP = 5,
        VxRADIO = 7,
        VxVLOOP = 8,
        VxTABLE = 9,
        VxSWF = 10,
        VxTEXT = 11,
        VxBITMAPNUMBER = 12,
        VxHBOX = 20,
        VxVBOX = 21,
        VxFLYBOX = 22,
        VxSHAPE = 23,
    };

    /// While `VxStyle::autoRelease` is on, a new widget releases itself when it leaves the stage.
    VxComponent();

    /// Builds a layout file into `host`, which is best a `LayoutHost`, and then calls `onComplate`. Layouts are built
    /// one at a time, and their skins may arrive later. A layout that fails is logged and calls nothing.
    /// The request ends with the host: keep that alive.
    static void getComponentByURL(const QString& url, Container* host, Action onComplate);
    /// Builds one element and binds it to the host, without adding it. Null for an include or an unknown tag.
    /// Without a host the widget is built for an editor. `projPath` becomes the kit's `projectPath`.
    static Ref<VxComponent> getCompoentByXML(const Xml& element, Container* host, const QString& projPath = {},
                                             const QString& nameString = {});
    /// Takes over the included files until the next layout arrives.
    static void setIncludeParser(std::function<void(const Xml&)> parser);
    static const QString& projectPath() { return _projectPath; }

    bool isSameClass(const Ref<Widget>& widget) const { return widget && widget->className() == className(); }
    void closeAutoDispose() { off(Event::REMOVED_FROM_STAGE, this, &VxComponent::unsetup); }

    QJsonObject parseToJson() { return describe().toJson(); }
    panelkit_core::SourceSnippets getAs() const;
    panelkit_core::SourceSnippets getTs() const;

    static inline Ref<ITipDisplayer> tipDisplayer;
    static inline Ref<CommandCaller> cmdCaller;
    static inline Ref<IUserInfoContainer> proBindingSource;
    static inline Ref<panelkit_core::IVxEditor> EDITOR;

protected:
    /// A script is the name of a function of the `cmdCaller` and, after a blank, its arguments between commas.
    static void runScript(const QString& script);
    /// The same, but silent when there is no script or no caller.
    static void runScriptIfAny(const QString& script);
    static QString withoutProjectPath(QString path);

    void loadPicture(const QString& url, PictureArrival arrival) override;
    /// The size at which a picture that it loads is shown, so that it is decoded no larger; empty for its own size.
    virtual ShownSize shownSize() const { return {}; }
    void loadSkin(const QString& path, const QString& nameString, SkinArrival arrival) override;
    /// Asks the atlas for `path` without the project path, and else loads `url`.
    void findSkin(const QString& path, const QString& nameString, const QString& url, SkinArrival arrival);
    bool inEditor() const override { return EDITOR != nullptr; }
    void released() override;

private:
    panelkit_core::SourceSnippets declared(const QString& importcode, const QString& field,
                                           const QString& method) const;

    static inline QString _projectPath;
};

}  // namespace melvix::panelkit
