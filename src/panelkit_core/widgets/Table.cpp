/*
 * Keeps header cells and rows of cells in lists and puts them on the stage only in draw, which
 * rebuilds the stacking order and paints all the bars into one shape. Columns have to exist before
 * rows, because addTd takes its column count and widths from the headers. The skins arrive by
 * request, as bitmaps or as ready pieces, and draw does nothing until both bars have theirs. The
 * row height is shared by all rows: tall cells and row skins raise it, and placement, bars and
 * background are computed from it.
 */
#include "panelkit_core/widgets/Table.h"

#include "panelkit_core/skin/Mirroring.h"
#include "platform/core/Limits.h"
#include "platform/core/Numbers.h"

namespace melvix::panelkit_core {

namespace {

constexpr double TALL_CELL_MARGIN = 4;

// With "012", column 1 gives 1; a lone "2" gives 2 for each column.
uint32_t alignmentOf(const QString& codes, size_t column) {
    return toUint32(codes.size() > 1 ? codes.mid(qsizetype(column), 1) : codes);
}

WrittenElement describeColumn(const TextWidget& cell) {
    WrittenElement column("TR");
    // The field's own colour is the one that shows, in either kit.
    column.text("color", WrittenElement::colorText(OptionalRgb(cell.textField()->textColor())));
    column.text("border", WrittenElement::colorText(cell.fontBorder())).number("align", cell.align());
    column.text("text", cell.text()).text("textID", cell.textID());
    return column.number("size", cell.fontSize()).number("width", cell.width());
}

}  // namespace

// The background is a child from the start; the bars, headers and cells join it at the first draw
// that gets past its guard.
Table::Table(uint32_t maxLine, uint32_t trmode, uint32_t tdmode)
    : _headerBar{trmode}, _rowBar{tdmode}, _maxLine(maxLine) {
    addChild(_background);
}

// Nothing is added to the stage here. The y set here stays, as draw moves only x: with a header
// height of 30 and a cell of 18 it is 6.
void Table::addTr(const QString& lable, uint32_t trwidth, uint32_t align, uint32_t fontSize, OptionalRgb fontBorder,
                  OptionalRgb fontColor, const QString& id) {
    const Ref<TextWidget> cell = _headers.emplace_back(makeHeaderCell(lable, fontColor, fontSize));
    cell->setTextID(id);
    cell->setWidth(trwidth);
    cell->setAlign(align);
    if (fontBorder >= 0) cell->setFontBorder(fontBorder);
    cell->setPosition(_totalWidth, halved(_headerHeight - cell->height()));
    // Adds the cell's own width instead of trwidth, because setWidth may limit it.
    _totalWidth += cell->width();
}

void Table::setTrText(uint32_t index, const QString& lable) {
    if (index < _headers.size()) _headers[index]->setText(lable);
}

// Contents beyond the last header are dropped. An empty cell still takes up its column, and a row
// in which no cell was made is not stored.
void Table::addTd(const std::vector<Content>& data, const QString& align, uint32_t valign, uint32_t fontSize,
                  OptionalRgb fontBorder, OptionalRgb fontColor) {
    Children row;
    double x = 0;
    for (size_t column = 0; column < std::min(data.size(), _headers.size()); ++column) {
        const double width = _headers[column]->width();
        const CellFormat format{alignmentOf(align, column), fontSize, fontBorder, fontColor};
        if (const auto cell = makeCell(data[column], format, x, width)) {
            // The name carries the vertical alignment to placeCell, which reads it at each draw.
            cell->setName(QString::number(valign));
            // A cell of 30 in rows of 25 makes every row 34 high. Clearing the rows does not lower
            // this again.
            if (cell->height() > _rowHeight) _rowHeight = std::trunc(cell->height() + TALL_CELL_MARGIN);
            row << cell;
        }
        x += width - 1;  // Layouts are drawn with this drift of a pixel per column.
    }
    if (!row.empty()) _rows.push_back(row);
}

// Gives null for an empty text or a null object, which addTd takes as a gap. Objects are only
// moved, while texts get a new cell of the column's width.
Ref<DisplayObject> Table::makeCell(const Content& content, const CellFormat& format, double x, double width) {
    if (const auto* object = std::get_if<Ref<DisplayObject>>(&content)) {
        // An object of 40 in a column of 100 at x 99 lands at 129; one wider than the column
        // starts at its left edge.
        if (*object) (*object)->setX(x + std::max(0, halved(width - (*object)->width())));
        return *object;
    }
    const QString& html = std::get<QString>(content);
    if (html.isEmpty()) return nullptr;

    const Ref<TextWidget> cell = makeDataCell(format.color);
    cell->setHtmlText(html);
    cell->setAlign(format.align);
    cell->setFontSize(format.fontSize);
    if (html.contains("event:", Qt::CaseInsensitive)) cell->on(TextEvent::LINK, this, &Table::followLink);
    if (format.border >= 0) cell->setFontBorder(format.border);
    cell->setWidth(width);
    // Comes after the text, font size and width, since the measured height depends on them.
    fitHeight(*cell);
    cell->setX(x);
    return cell;
}

// Looks the listener up at the click, so one set after the rows were added still works. It runs a
// copy, since the listener may replace itself or call unsetup.
void Table::followLink(TextEvent& event) {
    if (const auto listener = _textListener) listener(event);
}

// The cuts are stored first because the callbacks read them when the pictures arrive. Either
// picture may come first, and a missing one leaves its bar's pieces as they were.
void Table::init(const QString& path_tr, const QString& path_td, uint32_t cutx_tr, uint32_t cutx_td) {
    _headerBar.cut = cutx_tr;
    _rowBar.cut = cutx_td;
    requestPicture(path_tr, [this](const Ref<BitmapData>& picture) {
        if (picture) cutHeaderSkin(*picture);
        draw();
    });
    changeTdBg(path_td);
}

void Table::changeTdBg(const QString& path) {
    requestPicture(path, latestOnly([this](const Ref<BitmapData>& picture) {
                       if (picture) cutRowSkin(*picture);
                       draw();
                   }));
}

void Table::setupFromBitmapdata(const BitmapData& res_tr, const BitmapData& res_td, uint32_t cutx_tr,
                                uint32_t cutx_td) {
    _headerBar.cut = cutx_tr;
    _rowBar.cut = cutx_td;
    // Lets the new skin lower the rows: after 25, a skin of 20 gives 20 here, but would leave 25
    // by way of changeTdBg.
    _rowHeight = 0;
    cutHeaderSkin(res_tr);
    cutRowSkin(res_td);
    draw();
}

void Table::cutHeaderSkin(const BitmapData& picture) {
    _headerBar.pieces = cutBar(picture, _headerBar.cut, XLOOP);
    _headerHeight = picture.height();
}

void Table::cutRowSkin(const BitmapData& picture) {
    _rowBar.pieces = cutBar(picture, _rowBar.cut, XLOOP);
    _rowHeight = std::max<double>(_rowHeight, picture.height());
}

// Fewer than four pieces change nothing. The header and row heights stay as they are, unlike when
// a picture is cut.
void Table::setup(Pictures pieces) {
    if (pieces.size() < 4) return;
    _headerBar.pieces = {pieces[0], pieces[1]};
    _rowBar.pieces = {pieces[2], pieces[3]};
    draw();
}

void Table::setMaxLine(uint32_t rows) {
    _maxLine = rows;
    draw();
}

// Uses the sizes of this moment and is not repeated by draw, so columns and skins should be in
// place before the call. Ten rows of 25 give a rectangle 250 high.
void Table::setBackground(Rgb color, double alpha) {
    _background->setY(_headerHeight);
    _background->graphics().beginFill(color, alpha).drawRect(0, 0, _totalWidth, _maxLine * _rowHeight).endFill();
}

void Table::draw() {
    if (_headers.empty() || _headerBar.pieces.empty() || _rowBar.pieces.empty()) return;

    // What stays is raised and not removed, since a widget may release itself when it leaves the stage.
    const int before = numChildren();
    int kept = 0;
    // Adding a child that is already here moves it to the top, so after all the raising the stale
    // ones lie at the bottom. With 8 children before and 6 of them kept, indexes 1 and 0 are
    // removed.
    const auto raise = [&](const Ref<DisplayObject>& child) {
        kept += child->parent() == this;
        addChild(child);
    };
    raise(_background);
    raise(_bars);
    _totalWidth = 0;
    for (const auto& header : _headers) {
        raise(header);
        // The header gets the sum so far and the sum then grows by its width: widths of 100 and 80
        // give x 0 and 100, and a total of 180.
        header->setX(std::exchange(_totalWidth, _totalWidth + header->width()));
    }
    for (size_t row = 0; row < _rows.size(); ++row) {
        for (const auto& cell : std::as_const(_rows[row])) {
            raise(cell);
            placeCell(cell, _headerHeight + double(row) * _rowHeight);
        }
    }
    for (int stale = before - kept; stale > 0; --stale) removeChildAt(stale - 1);

    paintBars();
    _dataHeight = double(_rows.size()) * _rowHeight;
    Widget::draw();
}

// In a row of 40 at top 70, a cell of 20 gets y 70, 80 or 90. A cell with another name keeps its
// y.
void Table::placeCell(const Ref<DisplayObject>& cell, double top) {
    const double slack = _rowHeight - cell->height();
    if (cell->name() == QString::number(TOP)) cell->setY(top);
    if (cell->name() == QString::number(MIDDLE)) cell->setY(top + halved(slack));
    if (cell->name() == QString::number(BOTTOM)) cell->setY(top + slack);
}

void Table::paintBars() {
    Graphics& pen = _bars->graphics().clear();
    if (_headerBar.mode == LOOP_ALL) paintBar(pen, _headerBar.pieces, XLOOP, _totalWidth);
    if (_rowBar.mode != LOOP_ALL) return;

    // The limit holds for empty bars only: 3 rows with a maxLine of 10 give 10 bars, and 12 rows
    // give 12.
    const size_t rows = std::max<size_t>(_rows.size(), std::min(_maxLine, limits::MAX_EMPTY_TABLE_ROWS));
    for (size_t row = 0; row < rows; ++row) {
        paintBar(pen, _rowBar.pieces, XLOOP, _totalWidth, {0, _headerHeight + double(row) * _rowHeight});
    }
}

// The headers and the bar pieces are kept.
void Table::unsetup() {
    Widget::unsetup();
    _rows.clear();
    _textListener = nullptr;
}

// The paths are those given to setPath; init and changeTdBg do not record theirs.
WrittenElement Table::describe() {
    std::vector<WrittenElement> columns;
    for (const auto& header : _headers) columns.push_back(describeColumn(*header));
    WrittenElement element = placedElement(className()).skin("path_tr", _paths.first).text("path_td", _paths.second);
    return element.number("cutx_tr", _headerBar.cut).number("cutx_td", _rowBar.cut).columns(std::move(columns));
}

}  // namespace melvix::panelkit_core
