/*
 * Builds a text field, and a box behind it if the field has a border, from what the movie says
 * about the field. The budget is charged on construction, and the children are added in `created`.
 */
#include "platform/movie/view/DeviceText.h"

#include "platform/display/text/TextField.h"
#include "platform/movie/view/DrawingView.h"

namespace melvix::platform::swf {

// The share is taken through the member, as the argument has been moved from by then. A field of
// 50 letters weighs 6000.
DeviceText::DeviceText(Ref<Library> library, EditText field)
    : _library(std::move(library)), _field(std::move(field)), _share(_library->budget()) {
    constexpr qint64 FIELD_WEIGHT = 1000, LETTER_WEIGHT = 100;
    _share.set(FIELD_WEIGHT + _field.text.length() * LETTER_WEIGHT);
}

void DeviceText::created() {
    if (_field.border) emplaceChild<DrawingView>(_library, make<Drawing>(_field.drawBox()));

    const auto text = emplaceChild<TextField>();
    const QRectF area = _field.bounds.adjusted(_field.leftMargin, 0, -_field.rightMargin, 0);
    text->setSelectable(false);
    text->setMultiline(true);
    text->setWordWrap(_field.wordWrap);
    text->setPosition(area.topLeft());
    text->setAlpha(_field.alpha / 255.0);
    text->setWidth(area.width());
    text->setHeight(area.height());
    text->setText(_field.text.plain());
    // The runs are ranges of characters, so the text has to be set before them, and the measuring
    // below comes after both.
    for (const RichText::Run& run : _field.text.runs()) text->setTextFormat(run.format, run.begin, run.end);

    // The box was fitted to the author's font; this one may need more room.
    const double margins = 2 * TextField::GUTTER;
    if (_field.autoSize && !_field.wordWrap) text->setWidth(std::max(area.width(), text->textWidth() + margins));
    // A single line gets the height it needs even if the field does not size itself.
    if (_field.autoSize || text->numLines() == 1)
        text->setHeight(std::max(area.height(), text->textHeight() + margins));
}

}  // namespace melvix::platform::swf
