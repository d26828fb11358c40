/*
 * Serves a folder and a table of routes over HTTP to this machine alone. The library's worker
 * threads take the requests and send files by themselves; other paths go through `serve`, which
 * posts the work to the event thread, where `answer` picks the handler, and waits for the reply.
 * File replies and finished handler replies pass through `spoil`, which runs on the workers and so
 * guards its settings with a mutex.
 */
#include "devserver/web/WebServer.h"

#include <httplib.h>

#include <QUrlQuery>

#include <future>

#include "platform/core/EventLoop.h"
#include "platform/core/Limits.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/io/Files.h"

namespace melvix::devserver {
namespace {

using namespace std::chrono_literals;

constexpr int NOT_FOUND = 404;
constexpr int SERVER_ERROR = 500;
constexpr int UNAVAILABLE = 503;
/// How long a connection without a request can hold up the server's end.
constexpr int IDLE_SECONDS = 2;

// Copies everything, because the event thread may come to it after the worker has given up and
// dropped the original. "/a/b?x=1" becomes the path "a/b" and the query "x=1".
WebRequest requestOf(const httplib::Request& request) {
    const QByteArray target = QByteArray::fromStdString(request.target);
    WebRequest converted{
        .path = QString::fromStdString(request.path).mid(1),
        .query = target.contains('?') ? target.mid(target.indexOf('?') + 1) : QByteArray(),
        .body = QByteArray::fromStdString(request.body),
    };
    for (const auto& [name, part] : request.files) {
        converted.form.insert(QString::fromStdString(name),
                              {QString::fromStdString(part.filename), QByteArray::fromStdString(part.content)});
    }
    return converted;
}

/// The library's default would let a second server share the port unnoticed.
void reuseAddressOnly(int socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

}  // namespace

QString WebRequest::parameter(const QString& name) const {
    return QUrlQuery(QString::fromUtf8(query)).queryItemValue(name, QUrl::FullyDecoded);
}

WebServer::WebServer(QString folder) : _folder(std::move(folder)), _server(std::make_unique<httplib::Server>()) {
    const auto handler = [this](const auto& request, auto& response) { serve(request, response); };
    _server->Get(".*", handler).Post(".*", handler);
    // One request per connection, so that no worker is kept by a client that merely stays
    // connected.
    _server->set_keep_alive_max_count(1).set_keep_alive_timeout(IDLE_SECONDS);
    _server->set_payload_max_length(limits::MAX_FETCHED_BYTES).set_socket_options(reuseAddressOnly);
    _server->set_tcp_nodelay(true);
    // Files never reach `serve`, so their faults are made here.
    _server->set_file_request_handler([this](const auto&, auto& response) { spoil(response); });
}

WebServer::~WebServer() {
    // Set before the join: while this thread waits there, it may be the very one that should run
    // the posted answers, and the workers in `serve` would wait for them for ever.
    _stopping = true;
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

Result<> WebServer::listen(int port) {
    constexpr auto host = "127.0.0.1";
    if (auto made = makeFolder(_folder); !made) return made;
    _server->set_mount_point("/", _folder.toStdString());

    // Port 0 lets the system choose, and `port()` then tells which it was; -1 stands for failure.
    _port = port == 0 ? _server->bind_to_any_port(host) : _server->bind_to_port(host, port) ? port : -1;
    if (_port < 0) return Failure{QString("cannot listen on HTTP port %1").arg(port)};
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Until it runs, it cannot be stopped.
    while (!_server->is_running()) std::this_thread::sleep_for(1ms);
    return {};
}

void WebServer::serve(const httplib::Request& request, httplib::Response& response) {
    // Shared, as the posted task can outlive this call when the server stops. The lifeline keeps
    // such a late task from touching a server that is gone.
    const auto promise = std::make_shared<std::promise<WebReply>>();
    auto future = promise->get_future();
    EventLoop::post([this, line = _lifeline, promise, request = requestOf(request)] {
        if (line.alive()) promise->set_value(answer(request));
    });
    while (future.wait_for(10ms) != std::future_status::ready) {
        if (!_stopping) continue;
        response.status = UNAVAILABLE;
        return;
    }

    const WebReply reply = future.get();
    // Left alone, the library chooses between the whole and a range.
    if (reply.status != WebReply().status) response.status = reply.status;
    response.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    spoil(response);
}

void WebServer::setFaults(const Faults& faults) {
    const std::scoped_lock lock(_faultsMutex);
    _faults = faults;
    // The same seed and the same order of replies give the same faults again.
    _faultDice.seed(faults.seed);
}

void WebServer::spoil(httplib::Response& response) {
    std::uniform_real_distribution<double> odds(0, 1);
    std::unique_lock lock(_faultsMutex);
    const Faults faults = _faults;
    // Each of the odds is drawn even when its fault is off, so turning one on does not shift the
    // numbers of the others.
    const bool delayed = odds(_faultDice) < faults.delayed, cut = odds(_faultDice) < faults.cut,
               garbled = odds(_faultDice) < faults.garbled;
    // A least delay above the most wins: 50 and 40 give exactly 50.
    const int delayMs = std::uniform_int_distribution(std::max(faults.leastDelayMs, 0),
                                                      std::max(faults.mostDelayMs, faults.leastDelayMs))(_faultDice);
    const uint32_t where = _faultDice();
    // Released before the sleep, or one delayed reply would hold up all the others.
    lock.unlock();

    if (delayed) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    std::string& body = response.body;
    // The remainders below need a size above zero.
    if (body.empty()) return;
    if (garbled) {
        // A few bytes, at places that follow from one number.
        for (uint32_t place = where, changed = 0; changed < 1 + where % 8;
             ++changed, place = place * 1103515245 + 12345) {
            // With `where` at 10 and a body of 100 bytes there are three writes, the first at byte
            // 10.
            body[place % body.size()] = char(place >> 16);
        }
    }
    if (cut) {
        // Always short of the whole: 2300 with a body of 1000 bytes sends 300. The full length is
        // still announced, so the client can tell that the rest is missing.
        const size_t sent = where % body.size();
        auto whole = std::make_shared<std::string>(std::move(body));
        body.clear();
        const std::string type = response.get_header_value("Content-Type");
        // `set_content_provider` sets the type itself, and the headers can hold one name twice.
        response.headers.erase("Content-Type");
        response.set_content_provider(whole->size(), type.c_str(),
                                      [whole, sent](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset < sent) sink.write(whole->data() + offset, sent - offset);
                                          return false;
                                      });
    }
}

WebReply WebServer::answer(const WebRequest& request) const {
    // A copy, so that a handler may replace its own route while it runs.
    Handler handler;
    for (const auto& [path, candidate] : _routes.asKeyValueRange()) {
        // All matches are beginnings of the same path, and the map's order puts the shorter ones
        // first, so the last match is the longest.
        if (path.endsWith('/') ? request.path.startsWith(path) : request.path == path) handler = candidate;
    }
    // This stands as the reply if the handler fails before giving one.
    WebReply reply{.status = handler ? SERVER_ERROR : NOT_FOUND};
    if (handler) runProtected([&] { reply = handler(request); });
    return reply;
}

}  // namespace melvix::devserver
