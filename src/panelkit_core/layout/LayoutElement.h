#pragma once

#include "panelkit_core/Colors.h"
#include "platform/core/Numbers.h"
#include "platform/core/Xml.h"

namespace melvix::panelkit_core {

/// An element of a layout file, with the readings of its attributes. A missing attribute reads as an empty one, so it
/// overwrites the widget's own default.
class LayoutElement {
public:
    LayoutElement(Xml xml) : _xml(std::move(xml)) {}

    const Xml& xml() const { return _xml; }
    /// The name without its namespace prefix.
    QString tag() const { return _xml.name().section(u':', -1); }
    bool isInclude() const { return tag() == u"VxInclude"; }

    QString text(const QString& name) const { return _xml.attribute(name); }
    /// Decimal or "0x" hexadecimal, cut and wrapped into 32 bits; what is no number reads 0.
    uint32_t whole(const QString& name) const { return toUint32(text(name)); }
    int32_t integer(const QString& name) const { return toInt32(text(name)); }
    /// What is no number reads as not-a-number.
    double real(const QString& name) const { return toNumber(text(name)); }
    /// A real that can be drawn with: `missing` when empty, 0 when not finite.
    double finite(const QString& name, double missing = 0) const;
    /// A width, height or radius. One that no screen could have, as "-1" would wrap to, is logged and reads 0.
    uint32_t length(const QString& name) const;
    /// False for "" and "0" only: "false" is true.
    bool flag(const QString& name) const { return !text(name).isEmpty() && text(name) != u"0"; }
    bool isOne(const QString& name) const { return text(name) == u"1"; }
    OptionalRgb color(const QString& name) const { return text(name).isEmpty() ? NO_COLOR : integer(name); }

private:
    Xml _xml;
};

}  // namespace melvix::panelkit_core
