#include "platform/io/HttpFetch.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

#include "platform/core/EventLoop.h"
#include "platform/io/CurlMulti.h"
#include "platform/io/Files.h"
#include "platform/io/Urls.h"

namespace melvix::platform {
namespace {

constexpr int PARTIAL_CONTENT = 206, MOVED_PERMANENTLY = 301, SEE_OTHER = 303, NOT_MODIFIED = 304;
constexpr long MAX_REDIRECTS = 20;
constexpr int STATUS_DIGITS = 3;
constexpr double MS_PER_SECOND = 1000;
constexpr auto WEB_SCHEMES = "http,https";
constexpr auto USER_AGENT = "Melvix";
constexpr auto ENCODINGS = "gzip, deflate";
constexpr auto UPLOAD_TYPE = "application/octet-stream";
/// What a streamed body may bring in one turn of the library before it waits for the next; decoded bytes may come many
/// times faster than the network brings them.
constexpr qsizetype STREAM_TURN_BYTES = 1024 * 1024;
/// What the library holds of a paused transfer's decoded bytes before it fails it as out of memory: a read that
/// decodes into more than this can only be a reply made to do so.
constexpr qsizetype LIBRARY_PAUSE_BYTES = 64 * 1024 * 1024;

constexpr auto UNREADABLE_REPLY_FOR_USER = "服务器的回复有误：";
constexpr auto BAD_REDIRECT_FOR_USER = "服务器把请求转到了不能打开的地址：";
constexpr auto UPLOAD_UNREADABLE_FOR_USER = "无法读取要上传的文件";
constexpr auto TOO_LARGE_FOR_USER = "文件太大，无法打开：";

QString authorities;
QStringList resolved;

/// What the user is told of a failure of the transfer, before the address.
QString userTextOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT: return "无法连接服务器：";
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR: return "服务器断开了连接：";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "找不到服务器：";
        case CURLE_OPERATION_TIMEDOUT: return "服务器没有回应：";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS: return "无法建立安全连接：";
        case CURLE_READ_ERROR: return UPLOAD_UNREADABLE_FOR_USER;
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_UNSUPPORTED_PROTOCOL: return BAD_REDIRECT_FOR_USER;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
        case CURLE_RANGE_ERROR: return UNREADABLE_REPLY_FOR_USER;
        default: return "网络出错，请检查网络连接：";
    }
}

/// What the user is told, before the proxy's address, of a failure to reach the proxy; empty for any other.
QString proxyTextOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_PROXY: return "找不到代理服务器：";
        case CURLE_COULDNT_CONNECT: return "无法连接代理服务器：";
        case CURLE_OPERATION_TIMEDOUT: return "代理服务器没有回应：";
        default: return {};
    }
}

/// Quotes and line breaks would end the form's field early.
QByteArray formSafe(QString text) {
    static const QRegularExpression unsafe(R"(["\\\x00-\x1f])");
    return text.replace(unsafe, "_").toUtf8();
}

/// Line breaks would start a header of their own.
QByteArray oneLine(QByteArray text) {
    return text.replace('\r', ' ').replace('\n', ' ');
}

std::optional<int> statusOf(QByteArrayView line) {
    const QList<QByteArray> parts = line.toByteArray().split(' ');
    if (parts.size() < 2 || parts[1].size() != STATUS_DIGITS) return std::nullopt;
    bool ok = false;
    const int status = parts[1].toInt(&ok);
    return ok ? std::optional(status) : std::nullopt;
}

std::optional<qint64> lengthOf(const QByteArray& text) {
    const bool digits = !text.isEmpty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    bool ok = false;
    const qint64 length = digits ? text.toLongLong(&ok) : 0;
    return ok ? std::optional(length) : std::nullopt;
}

bool isRedirect(int status) {
    return status / 100 == 3 && status != NOT_MODIFIED;
}

/// Whether a body so encoded was asked for, or is read anyway: gzip and deflate, in any number of layers, which the
/// caps bound as they are decoded.
bool isAskedForEncoding(const QByteArray& encodings, const char* alsoRead = nullptr) {
    for (const QByteArray& coding : encodings.split(',')) {
        const QByteArray name = coding.trimmed();
        if (name.isEmpty() || name == "identity" || name == "gzip" || name == "x-gzip" || name == "deflate") continue;
        if (alsoRead && name == alsoRead) continue;
        return false;
    }
    return true;
}

/// Empties the headers of a request's body in place: the library reads the list anew for each request that it sends,
/// and sends no header that is given without a value.
void withoutBodyHeaders(curl_slist* headers) {
    for (curl_slist* header = headers; header; header = header->next) {
        for (const QByteArrayView name : {QByteArrayView("content-type:"), QByteArrayView("content-length:")}) {
            const QByteArrayView line(header->data);
            if (line.size() >= name.size() && line.first(name.size()).compare(name, Qt::CaseInsensitive) == 0)
                header->data[name.size()] = '\0';
        }
    }
}

/// The proxy for plain http when only the upper-case name gives it, which the library passes over.
QByteArray upperCaseHttpProxy() {
    if (qEnvironmentVariableIsSet("http_proxy")) return {};
    return qgetenv("HTTP_PROXY");
}

QString environment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (const QString value = qEnvironmentVariable(name); !value.isEmpty()) return value;
    }
    return {};
}

/// Whether `no_proxy` sends a host past the proxy, as the library judges it: "*", a name or a domain it ends in, an
/// address, or a network of addresses.
bool reachedDirectly(const QString& host, const QString& exceptions) {
    static const QRegularExpression separators("[,\\s]+");
    const QHostAddress address(host);
    for (QString entry : exceptions.split(separators, Qt::SkipEmptyParts)) {
        if (entry == "*") return true;
        if (!address.isNull()) {
            const auto subnet = QHostAddress::parseSubnet(entry.remove('[').remove(']'));
            if (entry.contains('/') ? address.isInSubnet(subnet) : address.isEqual(QHostAddress(entry))) return true;
            continue;
        }
        while (entry.startsWith('.')) entry.remove(0, 1);
        if (entry.endsWith('.')) entry.chop(1);
        const QString name = host.endsWith('.') ? host.chopped(1) : host;
        if (name.compare(entry, Qt::CaseInsensitive) == 0 || name.endsWith('.' + entry, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

/// The proxy that a URL is fetched through, as the library finds it in the environment, without what its user part
/// may hold; empty when there is none.
QString proxyOf(const QUrl& url) {
    if (reachedDirectly(url.host(), environment({"no_proxy", "NO_PROXY"}))) return {};
    const bool secure = url.scheme() == "https";
    QString proxy = secure ? environment({"https_proxy", "HTTPS_PROXY"}) : environment({"http_proxy", "HTTP_PROXY"});
    if (proxy.isEmpty()) proxy = environment({"all_proxy", "ALL_PROXY"});
    if (proxy.isEmpty()) return {};
    const QUrl named = QUrl::fromUserInput(proxy);
    return named.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery).toString();
}

template <class Value>
void set(CURL* easy, CURLoption option, Value value) {
    curl_easy_setopt(easy, option, value);
}

}  // namespace

void Fetch::setCertificateAuthorities(const QString& pemFile) {
    authorities = pemFile;
}

void Fetch::setResolvedAddresses(const QStringList& entries) {
    resolved = entries;
}

HttpFetch::~HttpFetch() {
    release();
}

void HttpFetch::begin(const QString& url) {
    _url = url;
    auto transfer = std::make_unique<CurlTransfer>();
    if (!describe(*transfer, url)) {
        return failLater("the file to upload cannot be read", UPLOAD_UNREADABLE_FOR_USER);
    }
    transfer->onActivity = guard([this] { take(); });
    transfer->onDone =
        guard([this](CURLcode code, const QString& detail, bool connected) { conclude(code, detail, connected); });
    _transfer = transfer.get();
    CurlMulti::instance().add(std::move(transfer));
}

bool HttpFetch::describe(CurlTransfer& transfer, const QString& url) {
    CURL* easy = transfer.easy;
    const auto sent = QUrl::RemoveFragment | QUrl::NormalizePathSegments;
    set(easy, CURLOPT_URL, QUrl(url).adjusted(sent).toEncoded().constData());
    set(easy, CURLOPT_PROTOCOLS_STR, WEB_SCHEMES);
    set(easy, CURLOPT_REDIR_PROTOCOLS_STR, WEB_SCHEMES);
    set(easy, CURLOPT_FOLLOWLOCATION, 1L);
    set(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    set(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_2TLS));
    // Over https the handshake soon tells whether the server takes many requests at once on one connection; over
    // http only a first reply would, which may be long in coming.
    if (url.startsWith("https:", Qt::CaseInsensitive)) set(easy, CURLOPT_PIPEWAIT, 1L);
    set(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    set(easy, CURLOPT_ACCEPT_ENCODING, ENCODINGS);
    set(easy, CURLOPT_USERAGENT, USER_AGENT);
    set(easy, CURLOPT_NOSIGNAL, 1L);
    // A name still being looked up when the transfer ends is left to its lookup, which is not waited for.
    set(easy, CURLOPT_QUICK_EXIT, 1L);
    set(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    set(easy, CURLOPT_ERRORBUFFER, transfer.error);
    set(easy, CURLOPT_HEADERFUNCTION, &HttpFetch::onHeader);
    set(easy, CURLOPT_HEADERDATA, this);
    set(easy, CURLOPT_WRITEFUNCTION, &HttpFetch::onBody);
    set(easy, CURLOPT_WRITEDATA, this);
    set(easy, CURLOPT_XFERINFOFUNCTION, &HttpFetch::onProgress);
    set(easy, CURLOPT_XFERINFODATA, this);
    set(easy, CURLOPT_NOPROGRESS, 0L);
    describeRoute(transfer, url);
    if (options().rangeStart > 0)
        set(easy, CURLOPT_RANGE, (QByteArray::number(options().rangeStart) + '-').constData());
    describeStall(transfer);

    // A request body is sent at once, without first asking whether the server wants it.
    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    if (const auto& post = options().post) {
        bool typed = false;
        for (const auto& [name, value] : post->headers) {
            typed |= name.compare("content-type", Qt::CaseInsensitive) == 0;
            transfer.headers = curl_slist_append(transfer.headers, (oneLine(name) + ": " + oneLine(value)).constData());
        }
        if (!typed) transfer.headers = curl_slist_append(transfer.headers, "Content-Type:");
        set(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(post->body.size()));
        set(easy, CURLOPT_COPYPOSTFIELDS, post->body.constData());
    }
    set(easy, CURLOPT_HTTPHEADER, transfer.headers);
    return !options().upload || describeUpload(transfer);
}

/// Whom it trusts, where names lead, and through which proxy.
void HttpFetch::describeRoute(CurlTransfer& transfer, const QString& url) const {
    if (!authorities.isEmpty()) {
        set(transfer.easy, CURLOPT_CAINFO, authorities.toUtf8().constData());
        set(transfer.easy, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    for (const QString& entry : resolved) transfer.resolve = curl_slist_append(transfer.resolve, qPrintable(entry));
    if (transfer.resolve) set(transfer.easy, CURLOPT_RESOLVE, transfer.resolve);
    if (const QByteArray proxy = upperCaseHttpProxy(); !proxy.isEmpty() && url.startsWith("http:", Qt::CaseInsensitive))
        set(transfer.easy, CURLOPT_PROXY, proxy.constData());
}

bool HttpFetch::describeUpload(CurlTransfer& transfer) {
    const Upload& upload = *options().upload;
    if (!fileExists(upload.path) || !QFileInfo(upload.path).isReadable()) return false;
    transfer.form = curl_mime_init(transfer.easy);
    curl_mimepart* part = curl_mime_addpart(transfer.form);
    const QString name = upload.fileName.isEmpty() ? QFileInfo(upload.path).fileName() : upload.fileName;
    // The library reads the file as it sends it, and again from its start when a redirect asks for the body again.
    if (curl_mime_filedata(part, QFile::encodeName(upload.path).constData()) != CURLE_OK) return false;
    curl_mime_name(part, formSafe(upload.fieldName).constData());
    curl_mime_filename(part, formSafe(name).constData());
    curl_mime_type(part, UPLOAD_TYPE);
    set(transfer.easy, CURLOPT_MIMEPOST, transfer.form);
    return true;
}

/// The library judges the pace by whole seconds; a connection must be made within the stall time itself.
void HttpFetch::describeStall(CurlTransfer& transfer) const {
    const long seconds = std::max(1L, long(std::ceil(stallTimeout() / MS_PER_SECOND)));
    set(transfer.easy, CURLOPT_LOW_SPEED_LIMIT, long(MIN_STALL_BYTES));
    set(transfer.easy, CURLOPT_LOW_SPEED_TIME, seconds);
    set(transfer.easy, CURLOPT_CONNECTTIMEOUT_MS, long(stallTimeout()));
}

void HttpFetch::proceed() {
    if (stillWanted() && !paused() && _transfer) CurlMulti::instance().unpause(_transfer);
}

void HttpFetch::release() {
    if (auto* transfer = std::exchange(_transfer, nullptr)) CurlMulti::instance().remove(transfer);
}

void HttpFetch::take() {
    if (!stillWanted()) return;
    if (_head.complete && !_hasHead) readHead();
    if (!active()) return;
    if (!_arrived.isEmpty()) receive(std::exchange(_arrived, {}));
    if (active() && std::exchange(_uploadMoved, false)) reportProgress(_uploaded, _uploadTotal);
    // A stream that brought its share of this turn goes on in the next.
    if (active() && std::exchange(_turnFull, false)) EventLoop::post(guard([this] { proceed(); }));
}

void HttpFetch::readHead() {
    _hasHead = true;
    const bool partial = _head.status == PARTIAL_CONTENT;
    // The length of a compressed body says nothing of what it holds.
    const qint64 length = _head.encoding.isEmpty() || _head.encoding == "identity" ? _head.length : 0;
    const qint64 total = partial ? _head.range.split('/').last().toLongLong() : length;
    expect(std::max<qint64>(0, total));
}

void HttpFetch::conclude(int code, const QString& detail, bool connected) {
    _transfer = nullptr;  // the multi handle has let it go
    if (!stillWanted()) return;
    if (!_refusal.isEmpty()) return fail(_refusal, _refusalForUser + loggableUrl());
    if (code != CURLE_OK) {
        const auto result = CURLcode(code);
        const QString said = detail.isEmpty() ? QString(curl_easy_strerror(result)) : detail;
        const QString reason = said + " (" + QString::number(code) + ")";
        if (result == CURLE_OUT_OF_MEMORY && options().onChunk)
            return fail("the body decodes into more at once than may wait: " + reason,
                        TOO_LARGE_FOR_USER + loggableUrl());
        const QString proxy = connected ? QString() : proxyOf(QUrl(_url));
        if (!proxy.isEmpty()) {
            if (const QString text = proxyTextOf(result); !text.isEmpty()) return fail(reason, text + proxy);
        }
        return fail(reason, userTextOf(result) + loggableUrl());
    }
    take();
    if (active()) finish();
}

size_t HttpFetch::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* fetch = static_cast<HttpFetch*>(self);
    const bool goesOn = fetch->readHeaderLine(QByteArrayView(data, qsizetype(size * count)));
    if (fetch->_transfer) fetch->_transfer->touched = true;
    return goesOn ? size * count : 0;
}

bool HttpFetch::readHeaderLine(QByteArrayView line) {
    if (line.startsWith("HTTP/")) {
        // The heads of informational replies count towards the head that follows them.
        const qsizetype before = _head.informational ? _head.bytes : 0;
        _head = {.status = statusOf(line.trimmed()).value_or(0), .bytes = before};
    }
    if ((_head.bytes += line.size()) > limits::MAX_HTTP_HEAD_BYTES) {
        return refuse("the head is too long", UNREADABLE_REPLY_FOR_USER);
    }
    if (_head.complete) return true;  // a trailer
    const QByteArrayView content = line.trimmed();
    if (content.isEmpty()) return judgeHead();
    const qsizetype colon = content.indexOf(':');
    if (colon <= 0) return true;
    const QByteArray name = content.first(colon).trimmed().toByteArray().toLower();
    const QByteArray value = content.sliced(colon + 1).trimmed().toByteArray();
    if (name == "content-length") return readLength(value);
    if (name == "content-range") _head.range = value;
    if (name == "content-encoding") _head.encoding += (_head.encoding.isEmpty() ? "" : ",") + value.toLower();
    if (name == "transfer-encoding")
        _head.transferEncoding += (_head.transferEncoding.isEmpty() ? "" : ",") + value.toLower();
    if (name == "location") _head.location = value;
    return true;
}

bool HttpFetch::readLength(const QByteArray& value) {
    const auto length = lengthOf(value);
    if (!length) return refuse("the body's length is malformed", UNREADABLE_REPLY_FOR_USER);
    // The library would take the last of lengths that disagree; which is meant cannot be known.
    if (_head.length >= 0 && _head.length != *length)
        return refuse("the body's lengths disagree", UNREADABLE_REPLY_FOR_USER);
    _head.length = *length;
    return true;
}

bool HttpFetch::judgeHead() {
    const int status = _head.status;
    if (status / 100 == 1) {
        _head.informational = true;
        return true;
    }
    _head.informational = false;
    if (isRedirect(status) && !_head.location.isEmpty()) {
        char* current = nullptr;
        curl_easy_getinfo(_transfer->easy, CURLINFO_EFFECTIVE_URL, &current);
        const QUrl from(QString::fromUtf8(current));
        const QUrl next = from.resolved(QUrl::fromEncoded(_head.location));
        if (!isWebUrl(next.toString())) return refuse("a redirect away from the web", BAD_REDIRECT_FOR_USER);
        if (from.scheme() == "https" && next.scheme() != "https")
            return refuse("a redirect to a connection that is not encrypted", BAD_REDIRECT_FOR_USER);
        // 301, 302 and 303 turn a POST into a GET, which carries no body and so none of its headers.
        if (status >= MOVED_PERMANENTLY && status <= SEE_OTHER && options().post)
            withoutBodyHeaders(_transfer->headers);
        return true;  // the library follows it
    }
    if (status / 100 != 2)
        return refuse("status " + QString::number(status), QString("服务器出错（状态 %1）：").arg(status));
    if (!isAskedForEncoding(_head.encoding))
        return refuse("the body is encoded as " + _head.encoding + ", which was not asked for",
                      UNREADABLE_REPLY_FOR_USER);
    if (!isAskedForEncoding(_head.transferEncoding, "chunked"))
        return refuse("the body is sent as " + _head.transferEncoding + ", which is not read",
                      UNREADABLE_REPLY_FOR_USER);
    _head.complete = true;
    _toSkip = status == PARTIAL_CONTENT ? 0 : options().rangeStart;
    return true;
}

bool HttpFetch::refuse(const QString& reason, const QString& forUser) {
    if (_refusal.isEmpty()) {
        _refusal = reason;
        _refusalForUser = forUser;
    }
    return false;
}

size_t HttpFetch::onBody(char* data, size_t size, size_t count, void* self) {
    auto* fetch = static_cast<HttpFetch*>(self);
    // The library keeps these bytes until it is resumed.
    if (fetch->paused()) return CURL_WRITEFUNC_PAUSE;
    // A stream capped within what the library would hold for it while it waits is rather ended at its cap.
    const auto& options = fetch->options();
    const bool capNear = options.capsChunks && options.maxBytes - fetch->admitted() <= LIBRARY_PAUSE_BYTES;
    if (options.onChunk && !capNear && fetch->_arrived.size() >= STREAM_TURN_BYTES) {
        fetch->_turnFull = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    fetch->_transfer->touched = true;
    QByteArrayView bytes(data, qsizetype(size * count));
    const qint64 skipped = std::min<qint64>(fetch->_toSkip, bytes.size());
    fetch->_toSkip -= skipped;
    bytes = bytes.sliced(skipped);
    // The decoded bytes are judged as they come, so that a small reply that decodes into much ends at its cap.
    if (const auto refusal = fetch->admit(bytes)) {
        fetch->refuse(refusal->reason, refusal->forUser);
        return 0;
    }
    fetch->_arrived.append(bytes);
    return size * count;
}

int HttpFetch::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now) {
    auto* fetch = static_cast<HttpFetch*>(self);
    // Called now and then however quiet the server, and so where a fetch sees that its owner has gone.
    if (!fetch->ownerAlive()) return 1;
    if (!fetch->options().upload && !fetch->options().post) return 0;
    if (now == fetch->_uploaded && total == fetch->_uploadTotal) return 0;
    fetch->_uploaded = now;
    fetch->_uploadTotal = total;
    fetch->_uploadMoved = true;
    fetch->_transfer->touched = true;
    return 0;
}

}  // namespace melvix::platform
