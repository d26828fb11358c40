#pragma once

#include "panelkit_core/widgets/FramedButton.h"
#include "panelkit_core/widgets/ItemList.h"
#include "panelkit_core/widgets/MirrorBox.h"
#include "panelkit_core/widgets/MirrorLoop.h"

namespace melvix::panelkit_core {

/// A bar that shows a choice, and a button that opens a panel with the list of choices. The next click anywhere else
/// closes the panel and reports the selection, changed or not. Listeners go to the list, except in an editor.
///
/// The main skin holds the bar in its upper half and the button's four frames in its lower; the other is the panel's.
class DropDown : public virtual Widget {
public:
    /// The paths of the main skin and of the panel's.
    using Paths = std::array<QString, 2>;

    void init(const Paths& res, uint32_t cutsize, uint32_t cutx, uint32_t cuty);
    void setupFromBitmapdata(const BitmapData& mainRes, const BitmapData& bgRes, uint32_t cutsize, uint32_t cutx,
                             uint32_t cuty);

    /// Redraws, which hides an open panel.
    void addStuff(const QString& lable, const QVariant& data);
    void clearStuff();
    void setFormat(uint32_t blockH, OptionalRgb textColor, OptionalRgb hoverColor, double hoverAlpha,
                   uint32_t textSize = 12);
    void setLableFormat(OptionalRgb textColor, double fontSize, double posx, double posy);

    QVariant value() const { return _parts.list->value(); }
    QString lable() const { return _parts.list->lable(); }
    bool isOpen() const { return contains(_parts.panel); }

    void addEventListener(EventName type, Listener listener) override;
    void removeEventListener(EventName type, const Listener& listener) override;
    void unsetup() override;

    /// Records the paths for the writers.
    void setPath(const Paths& paths) { _paths = paths; }
    QString className() const override { return "VxSelecter"; }
    WrittenElement describe() override;

    std::function<void(const QString& lable)> callBack;

protected:
    struct Parts {
        Ref<MirrorLoop> bar;
        Ref<TextWidget> lable;
        Ref<FramedButton> button;
        Ref<MirrorBox> panel;
        Ref<ItemList> list;
    };

    DropDown(Parts parts, Pictures buttonFrames, Pictures barSkin, Pictures panelSkin);

    void draw() override;
    void showChoice();

    const Parts _parts;

private:
    void cutMainSkin(const BitmapData& picture);
    uint32_t rowWidth() const;
    void open(Event& event);
    void close(const Event& click);

    Pictures _buttonFrames;
    Pictures _barSkin;
    Paths _paths;
    uint32_t _cutsize = 0;
    uint32_t _cutx = 0;
    uint32_t _cuty = 0;
    Object _watching;  ///< owns the listener on the stage
};

}  // namespace melvix::panelkit_core
