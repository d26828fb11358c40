#pragma once

#include "panelkit_core/layout/LayoutElement.h"
#include "panelkit_core/layout/LayoutHost.h"
#include "panelkit_core/widgets/ButtonGroup.h"
#include "panelkit_core/widgets/DropDown.h"
#include "panelkit_core/widgets/ImageSlot.h"
#include "panelkit_core/widgets/SkinnedWindow.h"
#include "panelkit_core/widgets/Table.h"

namespace melvix::panelkit_core {

/// Turns the elements of a layout into widgets for one host. It knows the attributes that both kits read alike; a
/// kit's factory chooses the class for each tag, and reads the rest.
class ElementFactory {
public:
    struct Context {
        Container* host;     ///< null builds for an editor
        QString projPath;    ///< stands before every file's path
        QString nameString;  ///< the namespace in the skin atlas
        IVxEditor* editor;
    };

    explicit ElementFactory(Context context)
        : _context(std::move(context)), _host(dynamic_cast<LayoutHost*>(_context.host)) {}
    virtual ~ElementFactory() = default;

    /// The widget with its children, stored in the host's field of its name but not added to the host.
    /// Null for an include and for an unknown tag.
    virtual Ref<Widget> build(const LayoutElement& element) = 0;

protected:
    virtual QString translationOr(const QString& id, const QString& literal) const = 0;
    virtual Ref<MirrorBox> makeMirrorBox() const = 0;

    /// Makes a `T` and has `factory`, which is this one, configure it.
    template <class T, class Factory>
    static Ref<Widget> buildAs(Factory& factory, const LayoutElement& element) {
        const auto widget = make<T>();
        factory.place(widget, element);
        factory.configure(*widget, element);
        if (!factory._context.host) widget->setEditorMode();
        return widget;
    }

    void configure(StackBox& /*box*/, const LayoutElement& /*element*/) {}
    void configure(FlowBox& box, const LayoutElement& element) { box.setMaxWidth(element.whole("maxWidth")); }
    void configure(TextWidget& text, const LayoutElement& element);
    void configure(SkinnedWindow& window, const LayoutElement& element);
    void configure(MirrorBox& box, const LayoutElement& element);
    void configure(MirrorLoop& bar, const LayoutElement& element);
    void configure(ImageSlot& slot, const LayoutElement& element);
    void configure(DropDown& selecter, const LayoutElement& element);
    void configure(Table& table, const LayoutElement& element);
    template <class FlyBox, class Button>
    void configure(ButtonGroup<FlyBox, Button>& group, const LayoutElement& element) {
        group.setMaxWidth(GROUP_WIDTH);
        group.setItemNum(element.whole("itemNum"));
        buildChildren(group, element);
    }

    /// These make the host's handler that the element names the button's callback.
    void bindListener(FramedButton& button, const LayoutElement& element);
    void bindRadioListener(FramedButton& radio, const LayoutElement& element);
    QString path(const LayoutElement& element, const QString& name) const {
        return _context.projPath + element.text(name);
    }
    /// The translation of the id that the attribute `textID` holds, or else the text of the attribute `textValue`.
    QString getText(const LayoutElement& element, const QString& textValue, const QString& textID) const;
    static void setSize(Widget& widget, const LayoutElement& element);

    const Context _context;
    LayoutHost* const _host;  ///< null when the host offers nothing

private:
    static constexpr uint32_t GROUP_WIDTH = 500;

    void place(const Ref<Widget>& widget, const LayoutElement& element);
    void buildChildren(Widget& parent, const LayoutElement& element);
    void bind(FramedButton& button, const LayoutElement& element, const QString& lacking);
    void skinBox(MirrorBox& box, const LayoutElement& element, const QString& fileName);
};

}  // namespace melvix::panelkit_core
