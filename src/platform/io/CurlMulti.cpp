#include "platform/io/CurlMulti.h"

#include <poll.h>

#include <QSocketNotifier>
#include <QTimer>

namespace melvix::platform {
namespace {

constexpr long CONNECTIONS_PER_HOST = 6;

}  // namespace

CurlTransfer::~CurlTransfer() {
    curl_easy_cleanup(easy);
    curl_mime_free(form);
    curl_slist_free_all(headers);
    curl_slist_free_all(resolve);
}

/// What the library waits for on one socket.
struct CurlMulti::Watch {
    std::unique_ptr<QSocketNotifier> read, write;
    int wanted = 0;  ///< CURL_CSELECT_IN and CURL_CSELECT_OUT
};

namespace {

/// All that a socket is ready for of what is wanted, though only one direction's notifier was told: a server that
/// answers an upload early and closes is readable, writable and hung up at once, and its answer must be read before
/// the write fails.
int readiness(curl_socket_t socket, int told, int wanted) {
    pollfd polled{.fd = socket, .events = POLLIN | POLLOUT, .revents = 0};
    if (poll(&polled, 1, 0) <= 0) return told;
    int events = told;
    if (polled.revents & (POLLIN | POLLHUP | POLLERR)) events |= CURL_CSELECT_IN;
    if (polled.revents & POLLOUT) events |= CURL_CSELECT_OUT;
    events &= wanted | told;
    if (polled.revents & POLLERR) events |= CURL_CSELECT_ERR;
    return events;
}

}  // namespace

CurlMulti& CurlMulti::instance() {
    static auto& multi = *new CurlMulti;  // transfers still running at exit are left as they are
    return multi;
}

CurlMulti::CurlMulti() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    _timer = new QTimer;
    _timer->setSingleShot(true);
    QObject::connect(_timer, &QTimer::timeout, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    curl_multi_setopt(_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::onSocket);
    curl_multi_setopt(_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::onTimer);
    curl_multi_setopt(_multi, CURLMOPT_TIMERDATA, this);
    curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, CONNECTIONS_PER_HOST);
    curl_multi_setopt(_multi, CURLMOPT_PIPELINING, long(CURLPIPE_MULTIPLEX));
}

void CurlMulti::add(std::unique_ptr<CurlTransfer> transfer) {
    CURL* easy = transfer->easy;
    _transfers[easy] = std::move(transfer);
    ++_depth;
    curl_multi_add_handle(_multi, easy);  // sets the timer, which starts it
    --_depth;
}

void CurlMulti::remove(CurlTransfer* transfer) {
    const auto found = _transfers.find(transfer->easy);
    if (found == _transfers.end()) return;
    auto owned = std::move(found->second);
    _transfers.erase(found);
    owned->onActivity = {};
    owned->onDone = {};
    // A transfer that has not finished takes its connection with it, so nothing of its reply is read by another.
    ++_depth;
    curl_multi_remove_handle(_multi, owned->easy);
    --_depth;
    if (_depth > 0) {
        _ended.push_back(std::move(owned));
    }
}

void CurlMulti::unpause(CurlTransfer* transfer) {
    ++_depth;
    curl_easy_pause(transfer->easy, CURLPAUSE_CONT);
    --_depth;
    afterTurn();
}

int CurlMulti::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    static_cast<CurlMulti*>(self)->watch(socket, what);
    return 0;
}

int CurlMulti::onTimer(CURLM*, long milliseconds, void* self) {
    QTimer* timer = static_cast<CurlMulti*>(self)->_timer;
    if (milliseconds < 0) {
        timer->stop();
    } else {
        timer->start(int(std::min<long>(milliseconds, std::numeric_limits<int>::max())));
    }
    return 0;
}

void CurlMulti::watch(curl_socket_t socket, int what) {
    if (what == CURL_POLL_REMOVE) {
        if (const auto found = _watches.find(socket); found != _watches.end()) {
            // Either may be the one whose signal is being handled.
            for (auto* notifier : {found->second->read.release(), found->second->write.release()}) {
                if (!notifier) continue;
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
            _watches.erase(found);
        }
        return;
    }
    auto& watch = _watches[socket];
    if (!watch) {
        watch = std::make_unique<Watch>();
        const auto notifier = [this, socket](QSocketNotifier::Type type, int events) {
            auto made = std::make_unique<QSocketNotifier>(socket, type);
            QObject::connect(made.get(), &QSocketNotifier::activated, [this, socket, events] {
                const auto found = _watches.find(socket);
                act(socket, found == _watches.end() ? events : readiness(socket, events, found->second->wanted));
            });
            return made;
        };
        watch->read = notifier(QSocketNotifier::Read, CURL_CSELECT_IN);
        watch->write = notifier(QSocketNotifier::Write, CURL_CSELECT_OUT);
    }
    watch->read->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    watch->write->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
    watch->wanted =
        (watch->read->isEnabled() ? CURL_CSELECT_IN : 0) | (watch->write->isEnabled() ? CURL_CSELECT_OUT : 0);
}

void CurlMulti::act(curl_socket_t socket, int events) {
    int running = 0;
    ++_depth;
    curl_multi_socket_action(_multi, socket, events, &running);
    --_depth;
    afterTurn();
}

void CurlMulti::afterTurn() {
    if (_depth > 0) return;
    _ended.clear();
    std::vector<CURL*> touched;
    for (const auto& [easy, transfer] : _transfers) {
        if (std::exchange(transfer->touched, false)) touched.push_back(easy);
    }
    // A handler may end any transfer, so each is looked up again.
    for (CURL* easy : touched) {
        const auto found = _transfers.find(easy);
        if (found == _transfers.end()) continue;
        const auto activity = found->second->onActivity;  // the handler may free the transfer
        if (activity) activity();
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto found = _transfers.find(message->easy_handle);
        if (found == _transfers.end()) continue;
        const CURLcode result = message->data.result;
        const auto done = std::move(found->second->onDone);
        const QString detail = QString::fromUtf8(found->second->error);
        // A kept connection that was reused has no time of connecting, but one of sending.
        curl_off_t connectedAfter = 0, sentAfter = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_CONNECT_TIME_T, &connectedAfter);
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRETRANSFER_TIME_T, &sentAfter);
        remove(found->second.get());
        if (done) done(result, detail, connectedAfter > 0 || sentAfter > 0);
    }
}

}  // namespace melvix::platform
