#pragma once

#include "panelkit_core/widgets/Table.h"
#include "panelkit_old/VxText.h"

namespace melvix::panelkit_old {

/// Cells without a colour are black.
class VxTable : public panelkit_core::Table, public VxComponent {
public:
    explicit VxTable(uint32_t maxLine = DEFAULT_MAX_LINE, uint32_t trmode = LOOP_ALL, uint32_t tdmode = LOOP_ALL)
        : Table(maxLine, trmode, tdmode) {}

    /// The header's bar stays.
    void hideTableHead() {
        for (const auto& header : _headers) header->setVisible(false);
    }

protected:
    using Cell = Ref<panelkit_core::TextWidget>;

    Cell makeDataCell(OptionalRgb color) const override {
        return make<VxText>(QString(), panelkit_core::colorOr(color, panelkit_core::BLACK));
    }
    Cell makeHeaderCell(const QString& html, OptionalRgb color, uint32_t fontSize) const override {
        const Cell cell = makeDataCell(color);
        cell->setHtmlText(html);
        cell->setFontSize(fontSize);
        fitHeight(*cell);
        return cell;
    }
};

}  // namespace melvix::panelkit_old
