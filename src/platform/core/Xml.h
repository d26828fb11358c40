#pragma once

#include <QDomDocument>
#include <QString>

#include <vector>

#include "platform/core/Result.h"

namespace melvix::platform {

/// One element of an XML document, which it keeps alive. A null element answers every query with nothing, so
/// queries can be chained: `root.child("version").text()`.
class Xml {
public:
    Xml() = default;

    /// The root element. Documents that declare entities or nest too deeply are refused.
    static Result<Xml> parse(const QByteArray& bytes);
    static Result<Xml> parse(const QString& text);
    static Result<Xml> parse(const char* utf8) { return parse(QByteArray(utf8)); }

    /// Makes a text safe between tags and inside either kind of quotes.
    static QString escape(const QString& text);

    bool isNull() const { return _element.isNull(); }
    QString name() const { return _element.tagName(); }
    /// All text below the element, without white space at its ends.
    QString text() const { return _element.text().trimmed(); }

    bool hasAttribute(const QString& name) const { return _element.hasAttribute(name); }
    /// Empty when missing.
    QString attribute(const QString& name) const { return _element.attribute(name); }
    QStringList attributeNames() const;

    /// In document order; an empty name matches every element.
    Xml child(const QString& name = {}) const;
    std::vector<Xml> children(const QString& name = {}) const;
    std::vector<Xml> descendants(const QString& name = {}) const;

    QString toString() const;

private:
    Xml(const QDomDocument& document, const QDomElement& element) : _document(document), _element(element) {}

    template <class Source>
    static Result<Xml> parseSource(const Source& source);
    void collectDescendants(const QString& name, std::vector<Xml>& found) const;

    QDomDocument _document;
    QDomElement _element;
};

}  // namespace melvix::platform
