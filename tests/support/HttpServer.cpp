/*
 * Runs an httplib server on its own thread and answers from a table of handlers that tests fill
 * in. Each request is turned into an HttpRequest, recorded, matched to a handler by path, and its
 * HttpReply is then sent whole or with the fault it asks for. One mutex guards the table and the
 * record, while the `closing` flag frees replies that are held back, so that the destructor can
 * finish.
 */
#include "support/HttpServer.h"

#include <httplib.h>

#include <set>

#include "platform/io/Files.h"

namespace melvix::test {
namespace {

constexpr auto LOOPBACK = "127.0.0.1";
constexpr auto CONTENT_TYPE = "application/octet-stream";
constexpr size_t KEPT_REQUESTS = 1000;

// A header or form field that comes twice keeps its last value.
HttpRequest requestOf(const httplib::Request& raw) {
    const auto text = &QString::fromStdString;
    // For the target "/a/b?x=1?y" the path is "a/b" and the query "x=1?y", as only the first
    // question mark splits it.
    HttpRequest request{text(raw.method), text(raw.path).mid(1), text(raw.target).section('?', 1),
                        text(raw.remote_addr) + ':' + QString::number(raw.remote_port)};
    for (const auto& [name, value] : raw.headers) request.headers[text(name).toLower()] = text(value);
    if (raw.files.empty()) request.body = QByteArray::fromStdString(raw.body);
    for (const auto& [field, file] : raw.files) {
        request.files[text(field)] = {text(file.filename), QByteArray::fromStdString(file.content)};
    }
    return request;
}

}  // namespace

// The first match wins. The "=" is part of the comparison, so asking for "a" in "ab=1&a=2" gives
// "2". A name that is absent gives an empty string, as does one without a value.
QString HttpRequest::parameter(const QString& name) const {
    for (const QString& pair : query.split('&')) {
        if (pair.startsWith(name + '=')) return pair.mid(name.size() + 1);
    }
    return {};
}

struct HttpServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    std::recursive_mutex mutex;
    std::map<QString, Handler, std::greater<>> handlers;  ///< longer paths before their beginnings
    std::vector<HttpRequest> requests;
    std::atomic<bool> closing = false;

    // The lock is held while the handler runs, which is why handlers run one at a time. The mutex
    // is recursive so that a handler may itself call requests() or count(). The request is
    // recorded first, so those calls include it, and requests that end in 404 are counted too.
    HttpReply answer(const HttpRequest& request) {
        const std::scoped_lock lock(mutex);
        requests.push_back(request);
        if (handlers.contains(request.path)) return handlers[request.path](request);
        for (const auto& [path, handler] : handlers) {
            if (path.endsWith('*') && request.path.startsWith(path.chopped(1))) return handler(request);
        }
        return {.status = 404};
    }

    // A body of 10 bytes in pieces of 4 goes out as 4, 4 and 2, with a pause after each. The piece
    // size must be above zero, or the loop would not advance. The pause is slept in steps of 5 ms
    // so that closing the server cuts it short.
    bool trickle(const HttpReply& reply, httplib::DataSink& sink) {
        using namespace std::chrono;
        for (qsizetype at = 0; at < reply.body.size(); at += reply.tricklePiece) {
            if (!sink.write(reply.body.constData() + at, std::min(reply.tricklePiece, reply.body.size() - at))) {
                return false;
            }
            const auto next = steady_clock::now() + milliseconds(reply.trickleMs);
            while (!closing && steady_clock::now() < next) std::this_thread::sleep_for(milliseconds(5));
            if (closing) return false;
        }
        return true;
    }

    void respond(const httplib::Request& raw, httplib::Response& response) {
        const HttpReply reply = answer(requestOf(raw));
        // Blocks this worker until the destructor sets `closing`.
        if (reply.fault == HttpReply::Fault::Silence) closing.wait(false);
        // With the ranges gone, httplib sends the whole body, like a server that ignores the Range
        // header.
        if (!reply.knowsRanges) const_cast<httplib::Request&>(raw).ranges.clear();
        // A 200 is left unset so that httplib can answer a range with 206 by itself.
        if (reply.status != 200) response.status = reply.status;
        for (const auto& [name, value] : reply.headers.asKeyValueRange()) {
            response.set_header(name.toStdString(), value.toStdString());
        }
        if (reply.fault == HttpReply::Fault::None) return response.set_content(reply.body.toStdString(), CONTENT_TYPE);

        // The full length is announced, but false ends the transfer early, so the client can tell
        // that the body was cut: of 5 bytes it gets 2. The reply is captured by value because the
        // provider runs after this method has returned.
        response.set_content_provider(reply.body.size(), CONTENT_TYPE, [this, reply](size_t, size_t, auto& sink) {
            if (reply.fault == HttpReply::Fault::Trickle) return trickle(reply, sink);
            sink.write(reply.body.constData(), reply.body.size() / 2);
            if (reply.fault == HttpReply::Fault::Stall) closing.wait(false);
            return false;
        });
    }
};

HttpServer::HttpServer(Connections connections) : _state(std::make_unique<State>()) {
    auto& server = _state->server;
    const auto respond = [this](const auto& request, auto& response) { _state->respond(request, response); };
    server.Get(".*", respond).Post(".*", httplib::Server::Handler(respond));
    // An idle connection holds up the destructor until its time-out.
    if (connections == Connections::Kept) {
        server.set_keep_alive_max_count(KEPT_REQUESTS);
        server.set_keep_alive_timeout(1);
    } else {
        server.set_keep_alive_max_count(1);
        server.set_keep_alive_timeout(2);
    }
    server.set_write_timeout(std::chrono::seconds(60));
    server.set_socket_options([](auto) {});  // the default lets parallel tests share a port
    // Binding here, before the thread starts, makes the port known to url() and lets a failure
    // throw from the constructor.
    _state->port = server.bind_to_any_port(LOOPBACK);
    if (_state->port <= 0) throw std::runtime_error("no free port");
    _state->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
    // Must come before the join: the listening thread ends only once its workers have, and a
    // silent or stalled reply sleeps until this flag changes and it is notified.
    _state->closing = true;
    _state->closing.notify_all();
    _state->server.stop();
    _state->thread.join();
}

QString HttpServer::refusedUrl() {
    return QString("http://%1:1/").arg(LOOPBACK);
}

QString HttpServer::url(const QString& path) const {
    return QString("http://%1:%2/").arg(LOOPBACK).arg(_state->port) + path;
}

QString HttpServer::serve(const QString& path, const QByteArray& body) {
    return reply(path, {.body = body});
}

QString HttpServer::reply(const QString& path, const HttpReply& reply) {
    return handle(path, [reply](const HttpRequest&) { return reply; });
}

QString HttpServer::handle(const QString& path, Handler handler) {
    const std::scoped_lock lock(_state->mutex);
    _state->handlers[path] = std::move(handler);
    return url(path);
}

void HttpServer::serveFolder(const QString& folder) {
    // The bare "*" matches any path, since its beginning is empty. Files are read anew for each
    // request, so later changes to the folder show.
    handle("*", [folder](const HttpRequest& request) {
        const auto bytes = readFile(folder + '/' + request.path);
        return bytes ? HttpReply{.body = *bytes} : HttpReply{.status = 404};
    });
}

std::vector<HttpRequest> HttpServer::requests() const {
    const std::scoped_lock lock(_state->mutex);
    return _state->requests;
}

int HttpServer::count(const QString& path) const {
    return int(std::ranges::count(requests(), path, &HttpRequest::path));
}

int HttpServer::connections() const {
    // A kept connection has the same peer address and port for all its requests, so it counts
    // once.
    std::set<QString> peers;
    for (const HttpRequest& request : requests()) peers.insert(request.peer);
    return int(peers.size());
}

}  // namespace melvix::test
