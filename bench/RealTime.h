#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <ctime>

#include "peers/Ffmpeg.h"
#include "peers/PulseAudio.h"
#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"

/// For benchmarks that play in real time into a PulseAudio null sink. MELVIX_BENCH_SECONDS sets for how long.
namespace melvix::test {

inline constexpr double WARM_UP_SECONDS = 3;

inline double playedSeconds() {
    const int given = qEnvironmentVariableIntValue("MELVIX_BENCH_SECONDS");
    return given > 0 ? given : 15;
}

/// One for all, as a process looks for its sound server only once.
inline PulseAudio& pulseAudio() {
    static std::optional<PulseAudio> pulse;
    if (!pulse) {
        pulse.emplace();
        qAddPostRoutine([] { pulse.reset(); });
    }
    return *pulse;
}

/// Without the polling of `runUntil`, which would count as work.
inline void letPass(double seconds) {
    QEventLoop loop;
    const Object owner;
    callAfter(seconds * 1000, &owner, [&] { loop.quit(); });
    loop.exec();
}

inline void reportProcessorShare(benchmark::State& state, qint64 processId) {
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

/// Finds the clicks that begin each second in what the sink plays, and notes how far the stream's time was off then.
class ClickListener {
public:
    /// Passes over what was heard before.
    void skip(const std::vector<int16_t>& heard) { _next = heard.size(); }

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

inline double medianOf(std::span<const double> values) {
    std::vector sorted(values.begin(), values.end());
    std::ranges::sort(sorted);
    return sorted[sorted.size() / 2];
}

/// A click at the start of each second but the first. G.711 puts no delay of its own between a time stamp and its
/// sound.
inline QByteArray clickRecording(double seconds) {
    const QString clicks = "-f lavfi -i aevalsrc='0.5*lt(mod(t,1),0.02)*gte(t,1)':s=8000:d=%1 -c:a pcm_alaw";
    return ffmpegOutput(clicks.arg(seconds), "flv");
}

}  // namespace melvix::test
