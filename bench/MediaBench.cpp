// These play in real time, from nginx into a PulseAudio null sink. MELVIX_BENCH_SECONDS sets for how long.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <ctime>

#include "peers/Nginx.h"
#include "peers/PulseAudio.h"
#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"
#include "platform/media/Video.h"

namespace melvix {
namespace {

using namespace test;

constexpr double WARM_UP_SECONDS = 3;

double playedSeconds() {
    const int given = qEnvironmentVariableIntValue("MELVIX_BENCH_SECONDS");
    return given > 0 ? given : 15;
}

/// One for all, as a process looks for its sound server only once.
PulseAudio& pulseAudio() {
    static std::optional<PulseAudio> pulse;
    if (!pulse) {
        pulse.emplace();
        qAddPostRoutine([] { pulse.reset(); });
    }
    return *pulse;
}

struct Playing {
    explicit Playing(const Nginx& nginx) {
        connection->connect(nginx.recordingsUrl());
        EventLoop::runUntil([&] { return connection->connected(); }, 30'000);
        video->attachNetStream(stream);
        stream->play("sample");
    }

    Ref<NetConnection> connection = make<NetConnection>();
    Ref<NetStream> stream = make<NetStream>(connection);
    Ref<Video> video = make<Video>();
};

/// Without the polling of `runUntil`, which would count as work.
void letPass(double seconds) {
    QEventLoop loop;
    const Object owner;
    callAfter(seconds * 1000, &owner, [&] { loop.quit(); });
    loop.exec();
}

void reportProcessorShare(benchmark::State& state, qint64 processId) {
    const auto used = [&] {
        clockid_t clock{};
        timespec time{};
        clock_getcpuclockid(pid_t(processId), &clock);
        clock_gettime(clock, &time);
        return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
    };
    letPass(WARM_UP_SECONDS);
    const double before = used();
    for ([[maybe_unused]] auto once : state) letPass(playedSeconds());
    state.counters["cpu_percent"] = 100 * (used() - before) / playedSeconds();
}

void putCameraRecording(const Nginx& nginx) {
    const double seconds = playedSeconds() + 2 * WARM_UP_SECONDS;
    const QString picture = QString("-f lavfi -i testsrc2=s=320x240:r=25:d=%1 -c:v libx264 -c:a aac").arg(seconds);
    static const QByteArray file = ffmpegOutput(toneInput(seconds) + picture, "flv");
    nginx.putRecording("sample", file);
}

void streamCpu(benchmark::State& state) {
    pulseAudio();
    const Nginx nginx;
    putCameraRecording(nginx);
    const Playing playing(nginx);
    int pictures = 0;
    playing.stream->on(PictureSource::PICTURE, playing.video.get(), [&] { ++pictures; });
    reportProcessorShare(state, QCoreApplication::applicationPid());
    state.counters["pictures_per_second"] = pictures / playing.stream->time();
}

void streamCpuOfFfmpeg(benchmark::State& state) {
    const Nginx nginx;
    putCameraRecording(nginx);
    const auto ffmpeg = startFfmpeg("-re -analyzeduration 500000 -i " + nginx.recordingsUrl() + "/sample -f null -");
    reportProcessorShare(state, ffmpeg->process().processId());
    if (!ffmpeg->running()) state.SkipWithError("ffmpeg ended early");
}

/// Finds the clicks that begin each second in what the sink plays, and notes how far the stream's time was off then.
class ClickListener {
public:
    void listen(const std::vector<int16_t>& heard, double streamTime) {
        const double now = Clock::seconds();
        if (heard.size() == _next) return;
        // Samples reach us late by varying amounts; the least lateness since the last click ties them to the clock.
        _recordingStart = std::min(_recordingStart, now - double(heard.size()) / SAMPLE_RATE);
        for (; _next < heard.size(); ++_next) {
            if (std::abs(heard[_next]) < LOUD) continue;
            if (_next - std::exchange(_lastLoud, _next) < SAMPLE_RATE / 2) continue;
            const double timeAtClick = streamTime - (now - _recordingStart - double(_next) / SAMPLE_RATE);
            errorsMs.push_back(1000 * (timeAtClick - std::round(timeAtClick)));
            lastSecond = std::round(timeAtClick);
            _recordingStart = now;
        }
    }

    std::vector<double> errorsMs;
    double lastSecond = 0;

private:
    static constexpr int LOUD = 4000;

    size_t _next = 0;
    size_t _lastLoud = 0;
    double _recordingStart = INFINITY;
};

double medianOf(std::span<const double> values) {
    std::vector sorted(values.begin(), values.end());
    std::ranges::sort(sorted);
    return sorted[sorted.size() / 2];
}

void streamClock(benchmark::State& state) {
    PulseAudio& pulse = pulseAudio();
    const Nginx nginx;
    // G.711 puts no delay of its own between a time stamp and its sound.
    const QString clicks = "-f lavfi -i aevalsrc='0.5*lt(mod(t,1),0.02)*gte(t,1)':s=8000:d=%1 -c:a pcm_alaw";
    nginx.putRecording("sample", ffmpegOutput(clicks.arg(playedSeconds() + 2), "flv"));
    ClickListener listener;
    (void)pulse.listenFor(1);

    const Playing playing(nginx);
    for ([[maybe_unused]] auto once : state) {
        const auto done = [&] {
            listener.listen(pulse.heard(), playing.stream->time());
            return playing.stream->time() > playedSeconds() + 0.5;
        };
        EventLoop::runUntil(done, int(playedSeconds() * 2000));
    }

    // A click for every second shows that no error hides as a whole second.
    const std::span errors(listener.errorsMs);
    if (errors.size() < 3 || std::ssize(errors) != listener.lastSecond) return state.SkipWithError("clicks were lost");
    const size_t third = errors.size() / 3;
    state.counters["median_ms"] = medianOf(errors);
    state.counters["least_ms"] = std::ranges::min(errors);
    state.counters["most_ms"] = std::ranges::max(errors);
    state.counters["off_by_over_45ms"] =
        double(std::ranges::count_if(errors, [](double ms) { return std::abs(ms) > 45; }));
    state.counters["drift_ms"] = medianOf(errors.last(third)) - medianOf(errors.first(third));
}

BENCHMARK(streamCpu)->Name("StreamCpu/PlayedToSpeakers")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(streamCpuOfFfmpeg)->Name("StreamCpu/BaselineFfmpegDecodes")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(streamClock)->Name("StreamClock/AheadOfTheSink")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace melvix
