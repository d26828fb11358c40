#pragma once

#include <QVariant>

#include "panelkit_core/Colors.h"
#include "panelkit_core/Interfaces.h"
#include "panelkit_core/layout/WrittenElement.h"
#include "panelkit_core/skin/Skin.h"
#include "platform/display/Sprite.h"

namespace melvix::panelkit_core {

/// The declarations that an editor writes into a host's source for one widget.
struct SourceSnippets {
    QString importcode;
    QString name;
    QString listener;
};

/// The base of the widgets of both kits: a sprite with a logical size, skin pictures and a deferred redraw.
///
/// It is a virtual base, reached on two ways. A class of this folder brings what a widget does in both kits, and a
/// kit's `VxComponent` brings where skins come from. A kit's widget joins the two and adds what is its own.
class Widget : public Sprite {
public:
    /// The logical size, which layouts and boxes measure. Assigning `width` or `height` scales the drawing and leaves
    /// it alone: use `setSize`.
    double width() const override { return _width; }
    double height() const override { return _height; }
    /// The size of what is drawn.
    virtual double trueWidth() const { return Sprite::width(); }
    virtual double trueHeight() const { return Sprite::height(); }

    /// Drops fractions, and draws at once when there is a skin. A negative or absurd size is logged and refused.
    void setSize(double width, double height);
    /// Adopts skin pictures.
    virtual void setup(Pictures resource) { _resource = std::move(resource); }
    /// Lets the pointer through the widget and its children.
    void show();
    /// Ends the widget's pending redraw, loads and listeners, and drops its parts. It is not used afterwards.
    virtual void unsetup();

    /// Throws in a class that does not give its own.
    virtual QString className() const;

    // For editors.

    /// Null for a widget that cannot be copied.
    virtual Ref<Widget> clone() { return nullptr; }
    /// The widget's element of a layout file.
    virtual WrittenElement describe() { return {}; }
    QString parseToXML() { return describe().toXml(); }
    /// Taken on by a widget that is built without a host.
    virtual void setEditorMode() {}

    QVariant data;        ///< free for the owner; a layout puts the skin's path here
    bool canEdit = true;  ///< read only by an editor

protected:
    using PictureArrival = std::function<void(const Ref<BitmapData>&)>;
    using SkinArrival = std::function<void(const Skin&)>;

    /// What `setSize` ends in.
    virtual void applySize(int width, int height);
    /// Applies the present size again, unless a side is still 0.
    void reapplySize();
    /// Any number of calls give one `draw` at the next frame, on the stage or not.
    void invalidate();
    virtual void onInvalidate();
    /// Gives a side that is still 0 the drawn size, and sends RESIZE. Widgets paint first and then call it.
    virtual void draw();

    /// A pooled picture arrives inside the call. Nothing arrives once the widget is released or gone, and an `Error`
    /// from the arrival is logged as the fault of a skin.
    void requestPicture(const QString& url, PictureArrival arrival);
    /// The same, asking the kit's atlas first. Only the latest request is answered.
    void requestSkin(const QString& path, const QString& nameString, SkinArrival arrival);
    /// Wraps a callback so that it does nothing once a later one has been wrapped, or the widget is released.
    template <class Function>
    auto latestOnly(Function function) {
        return guard([this, request = ++_requests, function = std::move(function)](const auto& result) {
            if (request == _requests) function(result);
        });
    }

    /// The head of the handler that `SourceSnippets` declares.
    virtual QString listenerCode() const { return {}; }
    /// `field` and `method` are patterns for the name and the class, and for the listener code.
    SourceSnippets snippets(const QString& importcode, const QString& field, const QString& method) const;
    /// An element with the name and position.
    WrittenElement placedElement(const QString& tag) const;
    std::vector<WrittenElement> describeChildren() const;
    QString skinPath() const { return data.toString(); }

    // What a kit's `VxComponent` brings.

    /// After a failure the arrival gets null, or is not called.
    virtual void loadPicture(const QString& url, PictureArrival arrival) = 0;
    virtual void loadSkin(const QString& path, const QString& nameString, SkinArrival arrival);
    virtual bool inEditor() const = 0;
    virtual void released() {}

    Pictures _resource;
    double _width = 0;
    double _height = 0;

private:
    uint64_t _requests = 0;
};

/// Half of a difference, cut to a whole number and then rounded down: how both kits centre things.
int halved(double difference);

}  // namespace melvix::panelkit_core
