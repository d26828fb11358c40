#pragma once

#include "panelkit_core/layout/ElementFactory.h"

namespace melvix::panelkit {

class VxBitmap;
class VxBitmapNumber;
class VxButton;
class VxRadioBtn;
class VxShape;
class VxSwf;
class VxTable;
class VxText;

/// Builds the newer kit's widgets.
class WidgetFactory : public panelkit_core::ElementFactory {
public:
    using LayoutElement = panelkit_core::LayoutElement;

    using ElementFactory::ElementFactory;

    Ref<panelkit_core::Widget> build(const LayoutElement& element) override;

private:
    friend ElementFactory;

    QString translationOr(const QString& id, const QString& literal) const override;
    Ref<panelkit_core::MirrorBox> makeMirrorBox() const override;

    using ElementFactory::configure;
    void configure(VxText& text, const LayoutElement& element);
    void configure(VxButton& button, const LayoutElement& element);
    void configure(VxRadioBtn& radio, const LayoutElement& element);
    void configure(VxBitmap& bitmap, const LayoutElement& element);
    void configure(VxTable& table, const LayoutElement& element);
    void configure(VxSwf& movie, const LayoutElement& element);
    void configure(VxBitmapNumber& number, const LayoutElement& element);
    void configure(VxShape& shape, const LayoutElement& element);
};

}  // namespace melvix::panelkit
