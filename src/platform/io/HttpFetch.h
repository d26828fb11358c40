#pragma once

#include <curl/curl.h>

#include <QByteArray>
#include <QString>

#include "platform/io/Fetch.h"

namespace melvix::platform {

struct CurlTransfer;

/// The fetch of an http or https URL through the process's one multi handle, which keeps connections for the next
/// fetch, gives a host at most six, speaks HTTP/2 where the server offers it, follows redirects, decodes compressed
/// bodies and finds proxies in the environment. What the library does not bound is bounded here: a reply's head,
/// informational heads included, and whither a redirect may go.
class HttpFetch : public Fetch {
public:
    ~HttpFetch() override;

private:
    /// What the head of the final reply says, as far as it has come.
    struct Head {
        int status = 0;
        qint64 length = -1;
        QByteArray range, encoding, transferEncoding, location;
        qsizetype bytes = 0;  ///< of this reply's heads, those of informational replies before it included
        bool informational = false;
        bool complete = false;
    };

    void begin(const QString& url) override;
    void proceed() override;
    void release() override;

    /// False when the file to upload cannot be read.
    bool describe(CurlTransfer& transfer, const QString& url);
    void describeRoute(CurlTransfer& transfer, const QString& url) const;
    bool describeUpload(CurlTransfer& transfer);
    void describeStall(CurlTransfer& transfer) const;
    void take();
    void readHead();
    /// `connected` when a connection was made, to the server or to its proxy.
    void conclude(int code, const QString& detail, bool connected);

    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now);
    /// True while the reply may go on.
    bool readHeaderLine(QByteArrayView line);
    bool readLength(const QByteArray& value);
    bool judgeHead();
    /// Stops the transfer from inside the library; the reason is given once the library has returned.
    bool refuse(const QString& reason, const QString& forUser);

    QString _url;
    CurlTransfer* _transfer = nullptr;  ///< held by the multi handle
    Head _head;
    QByteArray _arrived;  ///< of the body, since the last turn
    qint64 _toSkip = 0;
    qint64 _uploaded = 0, _uploadTotal = 0;
    bool _uploadMoved = false;
    bool _hasHead = false;
    bool _turnFull = false;  ///< a stream waits for the next turn
    QString _refusal, _refusalForUser;
};

}  // namespace melvix::platform
