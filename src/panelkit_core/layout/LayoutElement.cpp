/*
 * Numeric attributes are brought into a range that widgets can use.
 */
#include "panelkit_core/layout/LayoutElement.h"

#include "platform/core/Limits.h"
#include "platform/core/Log.h"

namespace melvix::panelkit_core {

double LayoutElement::finite(const QString& name, double missing) const {
    if (text(name).isEmpty()) return missing;
    const double value = real(name);
    return std::isfinite(value) ? value : 0;
}

uint32_t LayoutElement::length(const QString& name) const {
    const uint32_t value = whole(name);
    // "-1" wraps to 4294967295 and fails this test, so the caller gets 0.
    if (value <= limits::MAX_WIDGET_SIDE) return value;
    debugLog("VxComponent", QString("%1 cannot have a %2 of %3").arg(tag(), name, text(name)));
    return 0;
}

}  // namespace melvix::panelkit_core
