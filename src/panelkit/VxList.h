#pragma once

#include "panelkit/VxHoverText.h"
#include "panelkit_core/widgets/ItemList.h"

namespace melvix::panelkit {

/// A list that highlights the text item under the pointer and sends CHANGE for each move over one. A press and release
/// on a text item selects it, and so do Up and Down; both send SELECT.
class VxList : public panelkit_core::ItemList, public VxComponent {
public:
    static constexpr double DEFAULT_GAP = 1;

    VxList();

    /// Colours of -1 are those of `VxStyle`. From a `blockW` of 0 on, the list grows with its widest text.
    void setFormat(uint32_t blockW, uint32_t blockH, OptionalRgb textColor = NO_COLOR,
                   OptionalRgb hoverColor = NO_COLOR, double hoverAlpha = 1, uint32_t textSize = 12,
                   double padding = DEFAULT_GAP);
    void adoptFormat(const panelkit_core::ListFormat& format) override;

    // These apply to what is added or selected afterwards.
    void setLeftPadding(uint32_t padding) { _leftPadding = padding; }
    void setSelectedColor(OptionalRgb color) { _selectedColor = color; }
    /// The skin of separators.
    void setLineStyle(const QString& url, const QString& nameString = {}) { _line = {url, nameString}; }
    /// The marker of items whose data is a list.
    void setBitmapStyle(const QString& url, const QString& nameString = {}) { _marker = {url, nameString}; }

    /// An empty label adds a separator, which is no item, or nothing when there is no skin for one.
    void addStuff(const panelkit_core::Content& lable, const QVariant& data) override;
    Ref<DisplayObject> hovered() const { return _hovered; }
    /// The place of an item, or -1.
    int getIndex(const Ref<DisplayObject>& item) const { return int(_items.indexOf(item)); }
    /// Paints behind the rows, over what earlier calls painted.
    void drawBackground(Rgb background, double alpha = 1, Rgb line = 0);

private:
    struct SkinName {
        QString url;
        QString nameString;
    };

    void addSeparator();
    void sizeSeparator(Widget& separator) const;
    Ref<VxHoverText> makeItem(const QString& text, const QVariant& data);
    void fitToText(VxHoverText& item);
    Ref<DisplayObject> withMarker(const Ref<DisplayObject>& item) const;

    Ref<VxHoverText> itemUnder(const MouseEvent& event) const;
    void moved(MouseEvent& event);
    void pressed(MouseEvent& event);
    void letGo(MouseEvent& event);
    void keyPressed(KeyEvent& event);
    void select(const Ref<DisplayObject>& item);

    Ref<DisplayObject> _hovered;
    Ref<DisplayObject> _pressed;
    SkinName _line;
    SkinName _marker;
    uint32_t _leftPadding = 0;
    OptionalRgb _selectedColor = NO_COLOR;
    bool _autoFit = false;
};

}  // namespace melvix::panelkit
