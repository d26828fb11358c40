#pragma once

#include "panelkit_core/layout/ElementFactory.h"

namespace melvix::panelkit_old {

class VxBitmap;
class VxButton;
class VxRadioBtn;

/// Builds the older kit's widgets. Each one raises the design size of a host whose layout is being loaded.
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
    void configure(VxButton& button, const LayoutElement& element);
    void configure(VxRadioBtn& radio, const LayoutElement& element);
    void configure(VxBitmap& bitmap, const LayoutElement& element);
    void dress(VxButton& button, const LayoutElement& element);
};

}  // namespace melvix::panelkit_old
