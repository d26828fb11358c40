#pragma once

#include <curl/curl.h>

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace melvix::platform {

/// One transfer of the process's multi handle. Its callbacks run inside the library and only note what arrived here;
/// the fetch that owns it takes that once the library has returned.
struct CurlTransfer {
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    curl_slist* resolve = nullptr;
    curl_mime* form = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    /// Told after each turn of the library in which something happened; cleared when the owner lets go.
    std::function<void()> onActivity;
    /// Told once, after the last activity, with what the library said of a failure, and whether a connection was made.
    std::function<void(CURLcode, const QString& detail, bool connected)> onDone;
    bool touched = false;

    CurlTransfer() = default;
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;
    ~CurlTransfer();
};

/// The process's one multi handle, driven on the event thread by socket notifiers and one timer: connections are kept
/// for the next transfer and shared by the transfers of a host. Nothing of ours runs inside a library call, so that a
/// handler may start, cancel or pause any transfer.
class CurlMulti {
public:
    static CurlMulti& instance();

    /// Starts it on the next turn of the event loop.
    void add(std::unique_ptr<CurlTransfer> transfer);
    /// Ends it at once and closes its connection when it had not finished; nothing of it is called afterwards.
    void remove(CurlTransfer* transfer);
    /// Lets a paused transfer go on.
    void unpause(CurlTransfer* transfer);

private:
    struct Watch;

    CurlMulti();

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* watch);
    static int onTimer(CURLM* multi, long milliseconds, void* self);
    void watch(curl_socket_t socket, int what);
    void act(curl_socket_t socket, int events);
    void afterTurn();

    CURLM* _multi;
    QTimer* _timer;
    std::map<curl_socket_t, std::unique_ptr<Watch>> _watches;
    std::map<CURL*, std::unique_ptr<CurlTransfer>> _transfers;
    std::vector<std::unique_ptr<CurlTransfer>> _ended;  ///< freed once no library call is under way
    int _depth = 0;                                     ///< of library calls under way
};

}  // namespace melvix::platform
