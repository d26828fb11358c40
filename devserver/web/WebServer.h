#pragma once

#include <QMap>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>

#include "platform/core/Object.h"
#include "platform/core/Result.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace melvix::devserver {

struct WebRequest {
    struct FormPart {
        QString fileName;
        QByteArray bytes;
    };

    QString path;      ///< decoded, without the first slash
    QByteArray query;  ///< as it was sent
    QByteArray body;
    QMap<QString, FormPart> form;  ///< of a multipart post, by field name

    /// A percent-decoded value of the query, in which "+" stays "+"; empty when missing.
    QString parameter(const QString& name) const;
};

struct WebReply {
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    int status = 200;
};

/// The files of a folder, with ranges, and routes for the paths that are no file.
class WebServer : public Object {
public:
    using Handler = std::function<WebReply(const WebRequest&)>;

    explicit WebServer(QString folder);
    ~WebServer() override;

    Result<> listen(int port);
    int port() const { return _port; }

    /// Answers GET and POST for `path` (no first slash), or for all below it when it ends in a slash; the longest
    /// match wins. It may be set or replaced at any time. The handler runs on the event thread.
    void route(const QString& path, Handler handler) { _routes[path] = std::move(handler); }

    /// Trouble made on purpose, to try how a client bears it. Each reply, files included, is by these odds held back
    /// for `leastDelayMs` to `mostDelayMs` of real time, cut off partway with its connection, or sent with some bytes
    /// changed.
    struct Faults {
        uint32_t seed = 0;
        double delayed = 0;
        double cut = 0;
        double garbled = 0;
        int mostDelayMs = 40;
        int leastDelayMs = 0;
    };
    /// Off until set; all zero turns it off again.
    void setFaults(const Faults& faults);

private:
    void serve(const httplib::Request& request, httplib::Response& response);
    WebReply answer(const WebRequest& request) const;
    void spoil(httplib::Response& response);

    QString _folder;
    QMap<QString, Handler> _routes;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::atomic<bool> _stopping = false;
    Lifeline _lifeline = lifeline();  ///< made here, as the workers must not
    int _port = 0;
    std::mutex _faultsMutex;
    Faults _faults;
    std::mt19937 _faultDice;
};

}  // namespace melvix::devserver
