/*
 * Requests wait in a list while `_current` is built. Each stage, such as reading the root or an
 * included file, is a step passed to run(), and attempt() executes it under the host's lifeline.
 * The walk keeps its position in the request, so after an include it resumes at the next child.
 * Completion, failure and the end of the host all lead to startNext().
 */
#include "panelkit_core/layout/LayoutQueue.h"

#include "platform/core/Limits.h"
#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::panelkit_core {

void LayoutQueue::request(const QString& url, Container* host, Action onComplate) {
    _waitList.push_back({url, host, host->lifeline(), std::move(onComplate)});
    if (!_current) startNext();
}

void LayoutQueue::requestInclude(const QString& url) {
    fetch(url, true, guard([this](const Xml& root) {
              // The parser is copied first, since it may replace the member while it runs.
              if (const IncludeParser parser = _includeParser; parser && !root.isNull()) parser(root);
          }));
}

void LayoutQueue::startNext() {
    _current.reset();
    if (_waitList.empty()) return;
    _current = std::move(_waitList.front());
    _waitList.pop_front();
    run([this] { fetchThen(_current->url, false, [this](const Xml& root) { urlMaker(root); }); });
}

void LayoutQueue::urlMaker(const Xml& xml) {
    // Only the first call records a root; later ones ignore `xml` and resume the walk.
    if (_current->rootXML.isNull()) {
        if (xml.isNull()) throw Error("the file cannot be read");
        _includeParser = {};
        _current->rootXML = xml;
        _current->children = xml.children();
        _current->rootXMLStep = 0;
    }
    walk();
}

void LayoutQueue::walk() {
    Request& request = *_current;
    applyRoot(request.rootXML, *request.host);
    while (request.rootXMLStep < request.children.size()) {
        // The step is counted before the include is fetched, so the resumed walk does not meet the
        // same include again.
        const LayoutElement element = request.children[request.rootXMLStep++];
        if (element.isInclude()) return include(element.text("src"), {});
        add(element, request.rootXML, *request.host);
    }
    // The request is still current here, so a layout asked for in the callback joins the end of
    // the list.
    if (request.onComplate) runProtected(request.onComplate);
    startNext();
}

void LayoutQueue::include(const QString& url, QStringList chain) {
    chain << url;
    fetchThen(url, true, [this, chain](const Xml& data) { parseInclude(data, chain); });
}

void LayoutQueue::parseInclude(const Xml& data, const QStringList& chain) {
    const Xml copy = data.isNull() ? Xml() : Xml::parse(data.toString()).valueOr({});
    std::optional<QString> inner;
    if (const IncludeParser parser = _includeParser; parser && !copy.isNull()) {
        parser(copy);
    } else {
        inner = addIncluded(copy, *_current->host);
    }
    // Stops circles: if A names B and B names A, the chain is A, B when A comes up again, and the
    // walk resumes instead.
    const bool goesOn = inner && !chain.contains(*inner) && chain.size() < limits::MAX_NESTING_DEPTH;
    goesOn ? include(*inner, chain) : urlMaker(_current->rootXML);
}

void LayoutQueue::fetchThen(const QString& url, bool pooled, Arrival next) {
    fetch(url, pooled, guard([this, next = std::move(next)](const Xml& root) { run([next, root] { next(root); }); }));
}

// A pooled file arrives inside the step that asked for it. Its step waits for that one to return, so that pooled and
// fetched files take the same way, and the stack does not grow with their number.
void LayoutQueue::run(Action step) {
    _nextStep = std::move(step);
    // A nested call only leaves its step for the loop below. There is room for one, so a step must
    // ask for its successor last and then return.
    if (std::exchange(_running, true)) return;
    while (const Action next = std::exchange(_nextStep, {})) attempt(next);
    _running = false;
}

void LayoutQueue::attempt(const Action& step) {
    // Held until the step returns, so the plain `host` pointer stays valid throughout it.
    const auto host = _current->hostLine.hold();
    if (!host) return startNext();
    try {
        step();
    } catch (const std::exception& error) {
        debugLog("VxComponent", loggable(_current->url) + " is given up: " + QString::fromUtf8(error.what()));
        startNext();
    }
}

}  // namespace melvix::panelkit_core
