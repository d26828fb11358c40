#include "peers/TestServer.h"

#include <filesystem>

namespace melvix::test {

TestServer::TestServer(const QString& contentFolder) : DevServer(contentFolder) {
    if (const auto started = start(0, 0); !started) throw std::runtime_error(started.error().toStdString());
}

QString TestServer::demoContent() {
    using std::filesystem::copy_options;
    const QString copy = scratchPath("demo-content");
    std::filesystem::copy(binPath("devserver-content").toStdString(), copy.toStdString(),
                          copy_options::recursive | copy_options::overwrite_existing);
    return copy;
}

QString TestServer::putWebFile(const QString& path, const QByteArray& bytes) const {
    putFile(contentPath("web/" + path), bytes);
    return httpUrl(path);
}

void TestServer::putRecording(const QString& name, const QByteArray& flv) const {
    putFile(contentPath("streams/" + name + ".flv"), flv);
}

void TestServer::settle(ManualClock& clock) {
    const auto caughtUp = [this] { return std::ranges::all_of(media().peers(), &devserver::Peer::caughtUp); };
    // What a client sends in answer to a deferred event follows its pong, so one quiet round proves nothing.
    for (int quietRounds = 0; quietRounds < 2;) {
        const qint64 before = media().messageCount();
        const bool loaded = clock.settle();
        for (const auto& peer : media().peers()) peer->ping();
        if (!loaded || !waitUntil(caughtUp)) throw std::runtime_error("the server and its clients do not settle");
        quietRounds = media().messageCount() == before ? quietRounds + 1 : 0;
    }
    clock.settle();
}

void TestServer::advance(ManualClock& clock, double milliseconds) {
    constexpr double stepMs = 100;
    settle(clock);
    for (double left = milliseconds; left > 0; left -= stepMs) {
        clock.advance(std::min(left, stepMs));
        settle(clock);
    }
}

}  // namespace melvix::test
