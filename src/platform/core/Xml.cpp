/*
 * Parses XML into a DOM tree and answers queries on its elements. Both `parse` overloads trim
 * their input and meet in `parseSource`, which reads the text twice: first as a stream that checks
 * it, then to build the tree. Elements that a query returns share the document, so they outlive
 * the object they came from.
 */
#include "platform/core/Xml.h"

#include <QTextStream>
#include <QXmlStreamReader>

#include "platform/core/Limits.h"

namespace melvix::platform {
namespace {

/// The document builder recurses and expands entities, so the text is vetted by the stream reader first.
Result<> vet(QXmlStreamReader& reader) {
    int depth = 0;
    // `atEnd` also turns true on a syntax error, so the loop ends for malformed text too and the
    // cause is read afterwards.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isDTD() && !reader.entityDeclarations().isEmpty()) return Failure{"XML entities are not allowed"};
        // Depth counts the open elements: `<a><b/></a>` goes 1, 2, 1, 0. Checking at the start tag
        // refuses a deep document before the rest is read.
        if (reader.isStartElement() && ++depth > limits::MAX_NESTING_DEPTH) return Failure{"XML nested too deeply"};
        if (reader.isEndElement()) --depth;
    }
    if (!reader.hasError()) return {};
    return Failure{QString("XML line %1: %2").arg(reader.lineNumber()).arg(reader.errorString())};
}

}  // namespace

template <class Source>
Result<Xml> Xml::parseSource(const Source& source) {
    QXmlStreamReader reader(source);
    // Prefixes stay part of the names, as in `setContent` below, so an undeclared prefix is no
    // error.
    reader.setNamespaceProcessing(false);
    if (const auto vetted = vet(reader); !vetted) return vetted.failure();

    QDomDocument document;
    QString error;
    if (!document.setContent(source, false, &error)) return Failure{error};
    return Xml(document, document.documentElement());
}

// A zero byte is taken as a sign of UTF-16. There a big-endian line feed is the bytes 00 0A, and
// trimming would remove the 0A and leave half a character.
Result<Xml> Xml::parse(const QByteArray& bytes) {
    // White space before the declaration is an error that servers often make. UTF-16 must keep its last byte.
    return parseSource(bytes.contains('\0') ? bytes : bytes.trimmed());
}

Result<Xml> Xml::parse(const QString& text) {
    // The byte order mark goes first, since it is not white space and would shield any white space
    // behind it from trimming.
    return parseSource((text.startsWith(QChar::ByteOrderMark) ? text.sliced(1) : text).trimmed());
}

QString Xml::escape(const QString& text) {
    // `toHtmlEscaped` must run first, or it would escape the ampersands of the references added
    // after it. Line breaks and tabs become references because a parser turns plain ones in
    // attributes into spaces.
    return text.toHtmlEscaped()
        .replace('\'', "&apos;")
        .replace('\n', "&#10;")
        .replace('\r', "&#13;")
        .replace('\t', "&#9;");
}

QStringList Xml::attributeNames() const {
    const QDomNamedNodeMap attributes = _element.attributes();
    QStringList names;
    for (int index = 0; index < attributes.size(); ++index) names << attributes.item(index).nodeName();
    // Sorting makes the order independent of how the node map stores the attributes.
    names.sort();
    return names;
}

Xml Xml::child(const QString& name) const {
    return {_document, _element.firstChildElement(name)};
}

std::vector<Xml> Xml::children(const QString& name) const {
    std::vector<Xml> found;
    for (auto next = _element.firstChildElement(name); !next.isNull(); next = next.nextSiblingElement(name)) {
        found.push_back({_document, next});
    }
    return found;
}

std::vector<Xml> Xml::descendants(const QString& name) const {
    std::vector<Xml> found;
    collectDescendants(name, found);
    return found;
}

void Xml::collectDescendants(const QString& name, std::vector<Xml>& found) const {
    for (const Xml& child : children()) {
        // A match is added before its own descendants, which gives document order, and the search
        // goes on below it, so nested matches are found too.
        if (name.isEmpty() || child.name() == name) found.push_back(child);
        child.collectDescendants(name, found);
    }
}

QString Xml::toString() const {
    QString text;
    QTextStream stream(&text);
    _element.save(stream, -1);
    return text;
}

}  // namespace melvix::platform
