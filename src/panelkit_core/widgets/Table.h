#pragma once

#include "panelkit_core/widgets/Content.h"
#include "panelkit_core/widgets/TextWidget.h"
#include "platform/display/Shape.h"

namespace melvix::panelkit_core {

/// A header row over data rows, each on a mirrored bar, with empty bars down to `maxLine`. Columns and rows show at
/// the next draw, and there is none until the table has a column and both skins.
class Table : public virtual Widget {
public:
    static constexpr uint32_t TYPEID = 5;
    static constexpr uint32_t LOOP_ALL = 0;    ///< a bar behind the row
    static constexpr uint32_t LOOP_BLOCK = 1;  ///< none
    static constexpr uint32_t DEFAULT_MAX_LINE = 10;
    enum VerticalAlign : uint32_t { TOP, MIDDLE, BOTTOM };

    /// Adds a column, whose title is HTML. It is centred on the header's height of this moment.
    void addTr(const QString& lable, uint32_t trwidth, uint32_t align = 0, uint32_t fontSize = 12,
               OptionalRgb fontBorder = NO_COLOR, OptionalRgb fontColor = NO_COLOR, const QString& id = {});
    void setTrText(uint32_t index, const QString& lable);
    /// Adds a row of HTML texts and objects, unless all are empty. `align` has one digit for all columns or one for
    /// each. A cell's name is replaced by its `valign`.
    void addTd(const std::vector<Content>& data = {}, const QString& align = "0", uint32_t valign = TOP,
               uint32_t fontSize = 12, OptionalRgb fontBorder = NO_COLOR, OptionalRgb fontColor = NO_COLOR);
    void clearTd() { _rows.clear(); }
    void formatTable() { draw(); }

    void init(const QString& path_tr, const QString& path_td, uint32_t cutx_tr, uint32_t cutx_td);
    void setupFromBitmapdata(const BitmapData& res_tr, const BitmapData& res_td, uint32_t cutx_tr, uint32_t cutx_td);
    /// The header's cap and middle, and then those of a row.
    void setup(Pictures pieces) override;
    void changeTdBg(const QString& path);

    uint32_t maxLine() const { return _maxLine; }
    virtual void setMaxLine(uint32_t rows);
    /// Paints beneath `maxLine` rows, over what earlier calls painted.
    void setBackground(Rgb color, double alpha);
    /// Gets the clicks on "event:" links of text cells.
    void setTextListener(std::function<void(TextEvent&)> listener) { _textListener = std::move(listener); }

    double width() const override { return _totalWidth; }
    /// Of the header and the data rows as last drawn; empty rows do not count.
    double height() const override { return _headerHeight + _dataHeight; }

    /// Drops the rows and the link listener; what shows stays until the next draw.
    void unsetup() override;
    /// Records the paths for the writers.
    void setPath(const QString& path_tr, const QString& path_td) { _paths = {path_tr, path_td}; }
    QString className() const override { return "VxTable"; }
    WrittenElement describe() override;

protected:
    Table(uint32_t maxLine, uint32_t trmode, uint32_t tdmode);

    /// Both choose the colour for a cell that has none. A header cell also gets its height.
    virtual Ref<TextWidget> makeHeaderCell(const QString& html, OptionalRgb color, uint32_t fontSize) const = 0;
    virtual Ref<TextWidget> makeDataCell(OptionalRgb color) const = 0;

    void applySize(int /*width*/, int /*height*/) override { draw(); }
    void draw() override;
    static void fitHeight(TextWidget& cell) { cell.setHeight(cell.textHeight() + TextWidget::MARGIN); }

    std::vector<Ref<TextWidget>> _headers;
    double _totalWidth = 0;

private:
    struct Bar {
        uint32_t mode;
        uint32_t cut = 0;
        Pictures pieces;
    };
    struct CellFormat {
        uint32_t align;
        uint32_t fontSize;
        OptionalRgb border;
        OptionalRgb color;
    };

    Ref<DisplayObject> makeCell(const Content& content, const CellFormat& format, double x, double width);
    void cutHeaderSkin(const BitmapData& picture);
    void cutRowSkin(const BitmapData& picture);
    void paintBars();
    void placeCell(const Ref<DisplayObject>& cell, double top);
    void followLink(TextEvent& event);

    Bar _headerBar;
    Bar _rowBar;
    const Ref<Shape> _background = make<Shape>();
    const Ref<Shape> _bars = make<Shape>();
    std::vector<Children> _rows;
    uint32_t _maxLine;
    double _headerHeight = 30;
    double _rowHeight = 25;  ///< grows to the row skin and to the tallest cell
    double _dataHeight = 0;
    std::pair<QString, QString> _paths;
    std::function<void(TextEvent&)> _textListener;
};

}  // namespace melvix::panelkit_core
