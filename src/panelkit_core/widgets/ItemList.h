#pragma once

#include "panelkit_core/widgets/Content.h"
#include "panelkit_core/widgets/HoverFill.h"
#include "panelkit_core/widgets/StackBox.h"

namespace melvix::panelkit_core {

struct ListFormat {
    uint32_t blockW = 0;  ///< the width of text items
    uint32_t blockH = 0;  ///< their height; 0 stands for 20
    OptionalRgb textColor = BLACK;
    OptionalRgb hoverColor = BLACK;
    double hoverAlpha = 0;
    uint32_t fontSize = 0;
};

/// The items, format and selection of a list. How pointer and keys select is the kit's own affair.
/// A text item carries its value in its `data`, any other object in its name.
class ItemList : public virtual Widget {
public:
    virtual void addStuff(const Content& lable, const QVariant& data) = 0;
    /// Leaves the selection alone, also when it is that item.
    void removeStuffByIndex(uint32_t index);
    void removeAllStuff();
    int count() const { return int(_items.size()); }

    const ListFormat& format() const { return _format; }
    /// Both format the text items anew, which clears their highlights.
    virtual void adoptFormat(const ListFormat& format);
    void setBlockW(uint32_t width);
    uint32_t blockW() const { return _format.blockW; }
    uint32_t blockH() const { return _format.blockH; }
    /// The gap between rows.
    double padding() const { return _rows->padding(); }

    /// As if every item were as high as the first; right even before the rows are laid out.
    double height() const override;
    /// Of the selection; null, "" and -1 without one.
    QVariant value() const;
    QString lable() const;
    int index() const { return int(_items.indexOf(_selected)); }

    QString className() const override { return "VxList"; }

protected:
    static constexpr uint32_t DEFAULT_ROW_HEIGHT = 20;

    explicit ItemList(Ref<VerticalBox> rows);

    /// `row` is the item itself, or a group that holds it.
    void append(const Ref<DisplayObject>& item, const Ref<DisplayObject>& row);
    /// Does nothing to an item that is no text.
    void formatItem(const Ref<DisplayObject>& item) const;
    static void unhover(const Ref<DisplayObject>& item);

    const Ref<VerticalBox> _rows;
    Children _items;
    Ref<DisplayObject> _selected;
    ListFormat _format;
};

}  // namespace melvix::panelkit_core
