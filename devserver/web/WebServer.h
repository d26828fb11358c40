#pragma once

#include <QMap>

#include <atomic>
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

private:
    void serve(const httplib::Request& request, httplib::Response& response);
    WebReply answer(const WebRequest& request) const;

    QString _folder;
    QMap<QString, Handler> _routes;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::atomic<bool> _stopping = false;
    Lifeline _lifeline = lifeline();  ///< made here, as the workers must not
    int _port = 0;
};

}  // namespace melvix::devserver
