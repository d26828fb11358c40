#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace melvix::test {

struct HttpRequest {
    struct FormFile {
        QString fileName;
        QByteArray content;
    };

    QString method;
    QString path;
    QString query;                   ///< as it travelled, not decoded
    QString peer;                    ///< the address and port that the request came from
    QMap<QString, QString> headers;  ///< by lower-case name
    QMap<QString, FormFile> files;   ///< by form field
    QByteArray body;                 ///< unless it was a form

    /// One value of the query, not decoded.
    QString parameter(const QString& name) const;
};

struct HttpReply {
    enum class Fault {
        None,
        Cut,      ///< the connection closes after half of the body
        Stall,    ///< nothing more comes after half of the body
        Silence,  ///< nothing comes at all
        Trickle,  ///< the body comes in pieces of `tricklePiece` bytes, one every `trickleMs`
    };

    QByteArray body;
    int status = 200;
    Fault fault = Fault::None;
    bool knowsRanges = true;
    QMap<QString, QString> headers;
    int trickleMs = 0;
    qsizetype tricklePiece = 1;
};

/// A web server on a free loopback port. Whatever it was not told to serve is 404.
class HttpServer {
public:
    /// Runs on a thread of the server, one at a time.
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    enum class Connections {
        Closed,  ///< after each reply
        Kept,    ///< for the next request, up to a second; the destructor may wait that long
    };

    explicit HttpServer(Connections connections = Connections::Closed);
    ~HttpServer();

    /// A URL on which connections are refused.
    static QString refusedUrl();

    /// `path` has no leading slash, here and below.
    QString url(const QString& path = {}) const;

    /// Each returns the URL. A `path` that ends in "*" takes all that begin like it.
    QString serve(const QString& path, const QByteArray& body);
    QString reply(const QString& path, const HttpReply& reply);
    QString handle(const QString& path, Handler handler);
    /// Serves the files of `folder` at every path that has no answer of its own.
    void serveFolder(const QString& folder);

    std::vector<HttpRequest> requests() const;
    int count(const QString& path) const;
    /// The connections that requests have come on so far.
    int connections() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace melvix::test
