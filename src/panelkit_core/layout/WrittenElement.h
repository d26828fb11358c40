#pragma once

#include <QJsonObject>

#include <optional>
#include <vector>

#include "panelkit_core/Colors.h"

namespace melvix::panelkit_core {

/// A widget's layout element on its way out: described once, then written as XML or as JSON.
class WrittenElement {
public:
    WrittenElement() = default;
    explicit WrittenElement(QString tag) : _tag(std::move(tag)) {}

    /// Attributes are written in the order of these calls.
    WrittenElement& text(const QString& key, const QString& value) { return add(key, value, value); }
    WrittenElement& number(const QString& key, double value);
    /// Hexadecimal in XML, a number in JSON.
    WrittenElement& color(const QString& key, OptionalRgb value) { return add(key, colorText(value), value); }
    WrittenElement& xmlOnly(const QString& key, const QString& value) { return add(key, value, QJsonValue::Undefined); }
    /// A text that JSON repeats as "skinId".
    WrittenElement& skin(const QString& key, const QString& path);

    /// Makes it a container, which has an end tag even without children.
    WrittenElement& children(std::vector<WrittenElement> children);
    /// The same for a table, whose children stand indented on a line each.
    WrittenElement& columns(std::vector<WrittenElement> columns);
    /// An end tag right behind the start tag.
    WrittenElement& withEndTag();

    /// "" and the empty object for an element without a tag.
    QString toXml() const;
    QJsonObject toJson() const { return toJson("Class"); }

    /// "-1" for none, else "0x" and lower-case digits.
    static QString colorText(OptionalRgb color);

private:
    enum class Form { SelfClosed, EndTag, Container, Table };

    WrittenElement& add(const QString& key, const QString& xml, const QJsonValue& json);
    QString openTag() const { return u'<' + _tag + _attributes; }
    QJsonObject toJson(const QString& tagKey) const;

    QString _tag;
    QString _attributes;
    QJsonObject _members;
    Form _form = Form::SelfClosed;
    std::vector<WrittenElement> _children;
};

}  // namespace melvix::panelkit_core
