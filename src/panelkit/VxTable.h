#pragma once

#include "panelkit/VxText.h"
#include "panelkit_core/widgets/Table.h"

namespace melvix::panelkit {

/// A header without a colour is white, and a cell has the labels' default colour.
class VxTable : public panelkit_core::Table, public VxComponent {
public:
    explicit VxTable(uint32_t maxLine = DEFAULT_MAX_LINE, uint32_t trmode = LOOP_ALL, uint32_t tdmode = LOOP_ALL)
        : Table(maxLine, trmode, tdmode) {}

    void clearTr() {
        _headers.clear();
        _totalWidth = 0;
    }
    /// 0 stands for the default.
    void setMaxLine(uint32_t rows) override { Table::setMaxLine(rows > 0 ? rows : DEFAULT_MAX_LINE); }
    panelkit_core::WrittenElement describe() override { return Table::describe().number("maxline", maxLine()); }

protected:
    using Cell = Ref<panelkit_core::TextWidget>;

    Cell makeDataCell(OptionalRgb color) const override { return make<VxText>(QString(), color); }
    /// As high as its text is at the default size, whatever size it then gets.
    Cell makeHeaderCell(const QString& html, OptionalRgb color, uint32_t fontSize) const override {
        const Cell cell = makeDataCell(color < 0 ? OptionalRgb(panelkit_core::WHITE) : color);
        cell->setHtmlText(html);
        fitHeight(*cell);
        cell->setFontSize(fontSize);
        return cell;
    }
};

}  // namespace melvix::panelkit
