/*
 * Widgets and handlers are looked up here by the names that a host has bound, and a name without a
 * binding is passed over in silence.
 */
#include "panelkit_core/layout/LayoutHost.h"

#include "platform/core/Log.h"

namespace melvix::panelkit_core {

void LayoutHost::receive(const QString& name, const Ref<Object>& widget) {
    const auto store = _fields.constFind(name);
    if (store == _fields.constEnd() || (*store)(widget)) return;
    logWarning("VxComponent", QString("the field %1 cannot hold the layout's widget of that name").arg(name));
}

LayoutHost::Handler LayoutHost::handler(const QString& name) const {
    const Handler found = _handlers.value(name);
    // The cast is to a reference, so a host that is not also an Object makes it throw.
    return found ? Handler(dynamic_cast<const Object&>(*this).guard(found)) : Handler();
}

void LayoutHost::setRealSize(double width, double height) {
    _realWidth = width;
    _realHeight = height;
}

bool LayoutHost::setFly(QPointF fly) {
    // bindFly() sets both pointers together, so testing one is enough.
    if (!_flyX) return false;
    *_flyX = fly.x();
    *_flyY = fly.y();
    return true;
}

}  // namespace melvix::panelkit_core
