#pragma once

#include <QHash>
#include <QPointF>
#include <QSizeF>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace melvix::panelkit_core {

/// What a screen offers to the layout that is built into it: fields for the widgets it wants to reach, and handlers
/// for the `listener` attributes of its buttons. Both go by name, and both kits use it.
///
///     class SignInForm : public Sprite, public LayoutHost {
///         void created() override {
///             bindField("accountT", _account);
///             bindHandler("onLogin", &SignInForm::submit);
///             VxComponent::getComponentByURL("ui/vxui/config/login.vxui", this, [this] { built(); });
///         }
///         Ref<VxText> _account;
///     };
///
/// A field is null until its element has been built, and stays so when the layout has no such element.
class LayoutHost {
public:
    /// The second argument is the `id` of the button.
    using Handler = std::function<void(Event&, uint32_t)>;

    /// The design size: `_realWidth` and `_realHeight`.
    double realWidth() const { return _realWidth; }
    double realHeight() const { return _realHeight; }

    // What the layout loaders call.

    /// Stores the widget in the field of its name, if any. A widget of the wrong class is logged and not stored.
    void receive(const QString& name, const Ref<Object>& widget);
    /// Empty when there is none. It does nothing once the host has ended.
    Handler handler(const QString& name) const;
    void setRealSize(double width, double height);
    void setDragSwitch(bool draggable) { _drag_switch = draggable; }
    /// False when the host has not asked for it.
    bool setFly(QPointF fly);

protected:
    /// The older kit raises the design size to that of the largest widget; the newer one replaces it by the root's.
    explicit LayoutHost(double realWidth = 0, double realHeight = 0) : _realWidth(realWidth), _realHeight(realHeight) {}
    virtual ~LayoutHost() = default;

    /// `field` is a member of the host, of the widget's class or of a base of it.
    template <class T>
    void bindField(const QString& name, Ref<T>& field) {
        _fields[name] = [&field](const Ref<Object>& widget) {
            const Ref<T> typed = as<T>(widget);
            if (typed) field = typed;
            return bool(typed);
        };
    }

    /// `function` takes nothing, the `Event&`, or the button's `id` as `uint32_t`.
    template <class Function>
    void bindHandler(const QString& name, Function function) {
        _handlers[name] = [function = std::move(function)](Event& event, uint32_t id) { call(function, event, id); };
    }

    /// The same for a method of the host.
    template <class Host, class Signature>
    void bindHandler(const QString& name, Signature Host::*method) {
        _handlers[name] = [this, method](Event& event, uint32_t id) {
            call(method, event, id, dynamic_cast<Host*>(this));
        };
    }

    /// Asks for the root's `flyx` and `flyy`. A root that has them then leaves the host where it is.
    void bindFly(double& flyX, double& flyY) {
        _flyX = &flyX;
        _flyY = &flyY;
    }

    double _realWidth;
    double _realHeight;
    bool _drag_switch = false;  ///< the root's `drag`

private:
    template <class Function, class... Self>
    static void call(const Function& function, Event& event, uint32_t id, Self*... self) {
        if constexpr (std::is_invocable_v<const Function&, Self*..., Event&>) {
            std::invoke(function, self..., event);
        } else if constexpr (std::is_invocable_v<const Function&, Self*..., uint32_t>) {
            std::invoke(function, self..., id);
        } else {
            std::invoke(function, self...);
        }
    }

    QHash<QString, std::function<bool(const Ref<Object>&)>> _fields;
    QHash<QString, Handler> _handlers;
    double* _flyX = nullptr;
    double* _flyY = nullptr;
};

}  // namespace melvix::panelkit_core
