#include <benchmark/benchmark.h>

#include <QFile>

#include "platform/io/Fetch.h"
#include "support/ChildProcess.h"
#include "support/DelayingRelay.h"
#include "support/LessonScript.h"
#include "support/Loopback.h"
#include "support/Pictures.h"
#include "support/Test.h"
#include "support/WebNginx.h"

namespace melvix {
namespace {

using namespace test;

constexpr int PICTURES = 20;
constexpr qsizetype PICTURE_BYTES = 30 * 1024;
constexpr int ROUND_TRIP_MS = 100;
constexpr QSize PICTURE_SIZE{150, 100};
constexpr int COLUMNS = 5;
constexpr int COLOR_TOLERANCE = 8;

Rgb colorOf(int index) {
    return 0x102030u * Rgb(index + 1) & 0xFFFFFFu;
}
/// Before the first request: TCP's, and TLS 1.3's on top of it.
constexpr int HANDSHAKE_ROUND_TRIPS_HTTP = 1, HANDSHAKE_ROUND_TRIPS_HTTPS = 2;

/// A plain picture of its own colour, padded to a photograph's size.
QByteArray picture(int index) {
    QByteArray png = plainPng(colorOf(index), PICTURE_SIZE);
    return png + QByteArray(std::max<qsizetype>(0, PICTURE_BYTES - png.size()), 0);
}

/// Twenty pictures at /media/data/classFile/, trusted over https.
struct Origin : WebNginx {
    Origin() {
        for (int index = 0; index < PICTURES; ++index) {
            putFile(root() + QString("/media/data/classFile/%1.png").arg(index), picture(index));
        }
        Fetch::setCertificateAuthorities(certificate());
    }

    static Origin& instance() {
        static Origin origin;
        return origin;
    }
};

constexpr auto LOOPBACK = "127.0.0.1";

QString pictureUrl(bool secure, const QString& host, int port, int index) {
    return QString("%1://%2:%3/media/data/classFile/%4.png").arg(secure ? "https" : "http", host).arg(port).arg(index);
}

void countLimit(benchmark::State& state, bool secure, int connections) {
    const int handshake = secure ? HANDSHAKE_ROUND_TRIPS_HTTPS : HANDSHAKE_ROUND_TRIPS_HTTP;
    state.counters["connections"] = connections;
    state.counters["limit_ms"] = (PICTURES + handshake) * ROUND_TRIP_MS;
}

/// Asks for all twenty at once, as a lesson's loader does, and says whether all came.
bool fetchAll(bool secure, const QString& host, int port) {
    const Object owner;
    int ended = 0, failed = 0;
    for (int index = 0; index < PICTURES; ++index) {
        Fetch::start(&owner, pictureUrl(secure, host, port, index), [&](Result<QByteArray> body) {
            ++ended;
            failed += body ? 0 : 1;
        });
    }
    return waitUntil([&] { return ended == PICTURES; }) && failed == 0;
}

/// The twenty pictures of a lesson from a server 100 ms away.
void twentyPictures(benchmark::State& state) {
    const bool secure = state.range(0) != 0;
    Origin& origin = Origin::instance();
    int connections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A relay of its own each time, so that no connection is kept from the time before.
        const DelayingRelay far(origin.port(secure), ROUND_TRIP_MS);
        state.ResumeTiming();
        if (!fetchAll(secure, LOOPBACK, far.port())) {
            state.SkipWithError("a picture failed");
            break;
        }
        connections = far.accepted();
    }
    countLimit(state, secure, connections);
}

/// The same from the server itself, by a name whose first address is an IPv6 one that takes no connection.
void twentyPicturesBehindADeadAddress(benchmark::State& state) {
    const bool deadFirst = state.range(0) != 0;
    Origin& origin = Origin::instance();
    for (auto _ : state) {
        state.PauseTiming();
        // A port of its own each time, as a connection to the port before would be kept.
        const DelayingRelay near(origin.port(false), 0);
        const int port = near.port();
        std::optional<DeadListener> dead;
        if (deadFirst) dead.emplace(port);
        const bool deadAsAsked = !deadFirst || dead->valid();
        const QString host = QString("dead-first-%1.test").arg(port);
        const QString addresses = deadFirst ? QString("[::1],") + LOOPBACK : QString(LOOPBACK);
        Fetch::setResolvedAddresses({QString("%1:%2:%3").arg(host).arg(port).arg(addresses)});
        state.ResumeTiming();
        const bool fetched = fetchAll(false, host, port);
        state.PauseTiming();
        Fetch::setResolvedAddresses({});
        dead.reset();
        state.ResumeTiming();
        if (!fetched || !deadAsAsked) {
            state.SkipWithError("a picture failed, or there is no IPv6 loopback");
            break;
        }
    }
}

/// The reference client, fetching the same twenty one after another on one connection.
void twentyPicturesByCurl(benchmark::State& state) {
    const bool secure = state.range(0) != 0;
    Origin& origin = Origin::instance();
    int connections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const DelayingRelay far(origin.port(secure), ROUND_TRIP_MS);
        QStringList arguments{"-s", "--cacert", origin.certificate()};
        for (int index = 0; index < PICTURES; ++index)
            arguments << pictureUrl(secure, LOOPBACK, far.port(), index) << "-o"
                      << "/dev/null";
        state.ResumeTiming();
        ChildProcess curl("curl", arguments);
        if (curl.waitForExit() != 0) {
            state.SkipWithError("curl failed");
            break;
        }
        connections = far.accepted();
    }
    countLimit(state, secure, connections);
}

/// A lesson that shows the twenty pictures side by side, one after another in its first half second.
QString lessonOfTwentyPictures() {
    LessonScript script;
    for (int index = 0; index < PICTURES; ++index) {
        // A picture is placed by its centre.
        const int x = index % COLUMNS * PICTURE_SIZE.width() + PICTURE_SIZE.width() / 2;
        const int y = index / COLUMNS * PICTURE_SIZE.height() + PICTURE_SIZE.height() / 2;
        script.add(LessonScript::ACTION_IMG, {x, y}, QString("classFile/%1.png").arg(index));
    }
    const QString file = scratchPath("twenty-pictures.tavo");
    putFile(file, script.bytes());
    return file;
}

/// The board shows each of the twenty pictures.
bool showsAll(const QImage& board) {
    for (int index = 0; index < PICTURES; ++index) {
        const QRect where(QPoint(index % COLUMNS * PICTURE_SIZE.width(), index / COLUMNS * PICTURE_SIZE.height()),
                          PICTURE_SIZE);
        if (countPixels(board, colorOf(index), where, COLOR_TOLERANCE) <
            PICTURE_SIZE.width() * PICTURE_SIZE.height() / 2) {
            return false;
        }
    }
    return true;
}

/// `melvix-render` draws the lesson with its pictures from the web: from the server itself, or from 100 ms away. Over
/// http only, as the program trusts only the system's certificates.
void renderLesson(benchmark::State& state, bool far) {
    const bool secure = false;
    Origin& origin = Origin::instance();
    const QString lesson = lessonOfTwentyPictures(), out = scratchPath("twenty-pictures.png");
    int connections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<DelayingRelay> relay;
        if (far) relay.emplace(origin.port(secure), ROUND_TRIP_MS);
        const int port = far ? relay->port() : origin.port(secure);
        const QString web = QString("%1://127.0.0.1:%2/media").arg(secure ? "https" : "http").arg(port);
        QFile::remove(out);
        state.ResumeTiming();
        ChildProcess render(binPath("melvix-render"), {"lesson", lesson, "--at", "1", "--web", web, "--out", out},
                            {{"DISPLAY", ""}});
        if (render.waitForExit() != 0 || !showsAll(QImage(out))) {
            state.SkipWithError("the pictures are not all shown");
            break;
        }
        connections = relay ? relay->accepted() : 0;
    }
    countLimit(state, secure, connections);
}

void secureOrNot(benchmark::internal::Benchmark* bench) {
    bench->ArgName("https")->Arg(0)->Arg(1)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void overHttp(benchmark::internal::Benchmark* bench) {
    bench->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(twentyPictures)->Name("Fetch/TwentyPictures")->Apply(secureOrNot);
BENCHMARK(twentyPicturesBehindADeadAddress)
    ->Name("Fetch/TwentyPicturesNear")
    ->ArgName("deadIPv6First")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderLesson, , true)->Name("Fetch/RenderLessonOfTwentyPictures")->Apply(overHttp);
BENCHMARK_CAPTURE(renderLesson, , false)->Name("Fetch/BaselineRenderLessonOfTwentyPicturesNear")->Apply(overHttp);
BENCHMARK(twentyPicturesByCurl)->Name("Fetch/BaselineTwentyPicturesByCurlOnOneConnection")->Apply(secureOrNot);

}  // namespace melvix
