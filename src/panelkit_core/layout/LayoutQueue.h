#pragma once

#include <QStringList>

#include <deque>
#include <optional>

#include "panelkit_core/layout/LayoutElement.h"
#include "platform/display/Container.h"

namespace melvix::panelkit_core {

/// Builds layout files into their hosts, one at a time and in the order asked. An include pauses the walk over the
/// root's children until it is built. A request that fails is logged and gets no completion; the next one is served.
class LayoutQueue : public Object {
public:
    using IncludeParser = std::function<void(const Xml& root)>;

    /// The request ends with its host, which it does not keep alive.
    void request(const QString& url, Container* host, Action onComplate);
    /// Whether a request of this host is running.
    bool isBuilding(const Container* host) const { return _current && _current->host == host; }

    /// Takes over the included files until the next layout's root arrives.
    void setIncludeParser(IncludeParser parser) { _includeParser = std::move(parser); }
    /// For an include that stands outside a layout's root: only an include parser can make use of it.
    void requestInclude(const QString& url);

protected:
    /// Gets a null element when the file cannot be loaded or read.
    using Arrival = std::function<void(const Xml& root)>;

    static constexpr char16_t NESTED_INCLUDE[] = u"不支持多层包含";

    /// Calls `arrival` exactly once, now or later, unless it throws.
    virtual void fetch(const QString& url, bool pooled, Arrival arrival) = 0;
    /// Runs before the walk starts, and each time it resumes.
    virtual void applyRoot(const LayoutElement& /*root*/, Container& /*host*/) {}
    /// Builds one child of `root` and adds it to the host; false for an element that gives no widget.
    virtual bool add(const LayoutElement& element, const LayoutElement& root, Container& host) = 0;
    /// Builds an included file, whose root may be null. May name one more file to include before the walk resumes.
    virtual std::optional<QString> addIncluded(const Xml& root, Container& host) = 0;

private:
    struct Request {
        QString url;
        Container* host;
        Lifeline hostLine;
        Action onComplate;
        Xml rootXML;  ///< null until the file arrives
        std::vector<Xml> children;
        size_t rootXMLStep = 0;  ///< children of the root handled so far
    };

    void startNext();
    /// The builder: records the root that arrives, or goes on with the recorded one after an include.
    void urlMaker(const Xml& xml);
    void walk();
    void include(const QString& url, QStringList chain);
    /// Builds a private copy of an included file, which its loader may also keep and hand to others.
    void parseInclude(const Xml& data, const QStringList& chain);
    void fetchThen(const QString& url, bool pooled, Arrival next);
    void run(Action step);
    void attempt(const Action& step);

    std::optional<Request> _current;
    std::deque<Request> _waitList;
    IncludeParser _includeParser;
    Action _nextStep;
    bool _running = false;
};

}  // namespace melvix::panelkit_core
