#pragma once

#include "panelkit/VxHBox.h"

namespace melvix::panelkit {

/// Shows digits with glyphs cut from a strip of ten. Its origin is the number's left end, middle or right end.
class VxBitmapNumber : public VxComponent {
public:
    VxBitmapNumber();

    /// Loads the strip, whose size becomes the logical size unless there is one.
    void init(const QString& res, const QString& nameString = {});
    /// For editors: records what `init` would load.
    void initResName(QString res, const QString& /*nameString*/ = {}) { _src = res.replace(u'\\', u'/'); }
    const Ref<BitmapData>& bitmapData() const { return _strip; }
    /// Digits that are showing keep their glyphs.
    void setBitmapData(const Ref<BitmapData>& strip);
    /// Cuts the ten glyphs, and keeps them for the digits to come.
    Pictures makeResource(const BitmapData& strip);

    /// Shows as soon as there are glyphs. Other characters than digits take no width.
    const QString& textValue() const { return _textValue; }
    void setTextValue(const QString& text);
    /// `VxText::LEFT`, `CENTER` or `RIGHT`.
    uint32_t align() const { return _align; }
    void setAlign(uint32_t align);
    double padding() const { return _row->padding(); }
    void setPadding(double gap) { _row->setPadding(gap); }

    double trueWidth() const override { return _width; }
    double trueHeight() const override { return _height; }
    QString className() const override { return "VxBitmapNumber"; }
    panelkit_core::WrittenElement describe() override;

protected:
    void draw() override;

private:
    void showDigits();
    void placeRow();

    const Ref<VxHBox> _row = make<VxHBox>();
    Ref<BitmapData> _strip;
    QString _src;
    QString _textValue;
    uint32_t _align = 0;
};

}  // namespace melvix::panelkit
