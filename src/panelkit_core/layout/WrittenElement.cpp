/*
 * Collects a widget's attributes twice as the setters are called: as ready XML text in call order,
 * and as JSON members. The form chosen on the way, with the last call deciding, tells the two
 * writers whether to add an end tag and children. An element without a tag is written as nothing.
 */
#include "panelkit_core/layout/WrittenElement.h"

#include <QJsonArray>

#include "platform/core/Numbers.h"
#include "platform/core/Xml.h"

namespace melvix::panelkit_core {

WrittenElement& WrittenElement::number(const QString& key, double value) {
    return add(key, numberText(value), value);
}

WrittenElement& WrittenElement::skin(const QString& key, const QString& path) {
    _members["skinId"] = path;
    return text(key, path);
}

WrittenElement& WrittenElement::children(std::vector<WrittenElement> children) {
    _form = Form::Container;
    _children = std::move(children);
    return *this;
}

WrittenElement& WrittenElement::columns(std::vector<WrittenElement> columns) {
    children(std::move(columns));
    // Must follow children(), which sets the container form.
    _form = Form::Table;
    return *this;
}

WrittenElement& WrittenElement::withEndTag() {
    _form = Form::EndTag;
    return *this;
}

WrittenElement& WrittenElement::add(const QString& key, const QString& xml, const QJsonValue& json) {
    _attributes += u' ' + key + "='" + Xml::escape(xml) + u'\'';
    // An undefined value leaves no member behind, which is how xmlOnly() keeps an attribute out of
    // the JSON.
    _members.insert(key, json);
    return *this;
}

QString WrittenElement::toXml() const {
    if (_tag.isEmpty()) return {};
    if (_form == Form::SelfClosed) return openTag() + "/>\n";

    QString xml = openTag() + (_form == Form::EndTag ? ">" : ">\n");
    for (const WrittenElement& child : _children) {
        // A column contributes only its tag and attributes here; children of its own would show in
        // JSON alone.
        xml += _form == Form::Table ? "    " + child.openTag() + " />\n" : child.toXml() + u'\n';
    }
    return xml + "</" + _tag + ">\n";
}

QJsonObject WrittenElement::toJson(const QString& tagKey) const {
    if (_tag.isEmpty()) return {};

    QJsonObject object = _members;
    // Set after the members are copied, so the tag wins over an attribute of the same name.
    object[tagKey] = _tag;
    if (_form == Form::Container || _form == Form::Table) {
        QJsonArray list;
        for (const WrittenElement& child : _children) list += child.toJson(_form == Form::Table ? "type" : "Class");
        object["uiList"] = list;
    }
    return object;
}

QString WrittenElement::colorText(OptionalRgb color) {
    return color < 0 ? "-1" : "0x" + QString::number(color, 16);
}

}  // namespace melvix::panelkit_core
