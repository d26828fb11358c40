/*
 * Cuts a strip into ten glyphs and shows a text as a row of small bitmaps, one for each character.
 * Text and strip may come in either order: the text is kept until there are glyphs, and the row is
 * filled once both are there.
 */
#include "panelkit/VxBitmapNumber.h"

#include "panelkit/VxBitmap.h"
#include "panelkit/VxText.h"
#include "panelkit_core/skin/Slicing.h"

namespace melvix::panelkit {

namespace {

constexpr QStringView DIGITS = u"0123456789";

}  // namespace

VxBitmapNumber::VxBitmapNumber() {
    addChild(_row)->setPadding(0);
    _row->on(Event::RESIZE, this, &VxBitmapNumber::placeRow);
}

void VxBitmapNumber::init(const QString& res, const QString& nameString) {
    _src = withoutProjectPath(res);
    findSkin(res, nameString, res, latestOnly([this](const panelkit_core::Skin& skin) {
                 if (skin.picture && _width == 0) setSize(skin.picture->width(), skin.picture->height());
                 setBitmapData(skin.picture);
             }));
}

void VxBitmapNumber::setBitmapData(const Ref<BitmapData>& strip) {
    if (!strip) return;
    _strip = strip;
    makeResource(*strip);
    if (_row->numChildren() == 0) showDigits();
}

Pictures VxBitmapNumber::makeResource(const BitmapData& strip) {
    setup(panelkit_core::cutStrip(strip, DIGITS.size()));
    return _resource;
}

void VxBitmapNumber::setTextValue(const QString& text) {
    if (std::exchange(_textValue, text) != text) showDigits();
}

void VxBitmapNumber::showDigits() {
    if (_resource.empty()) return;
    _row->removeChildren();
    for (const QChar character : std::as_const(_textValue)) {
        // A character that is no digit gives -1, which as size_t is larger than any index, so it
        // gets an empty bitmap. '7' takes the glyph at index 7.
        const auto digit = size_t(DIGITS.indexOf(character));
        _row->emplaceChild<VxBitmap>()->setBitmapData(digit < _resource.size() ? _resource[digit] : nullptr);
    }
    invalidate();
}

void VxBitmapNumber::setAlign(uint32_t align) {
    if (std::exchange(_align, align) != align) invalidate();
}

// Runs on each draw and whenever the row reports a new size, as the offset depends on its width: a
// row 60 wide stands at 0, -30 or -60. Other align values leave it where it is.
void VxBitmapNumber::placeRow() {
    if (_align == VxText::LEFT) _row->setX(0);
    if (_align == VxText::CENTER) _row->setX(panelkit_core::halved(-_row->width()));
    if (_align == VxText::RIGHT) _row->setX(-_row->width());
}

void VxBitmapNumber::draw() {
    placeRow();
    Widget::draw();
}

panelkit_core::WrittenElement VxBitmapNumber::describe() {
    return placedElement(className()).skin("src", _src).number("align", _align);
}

}  // namespace melvix::panelkit
