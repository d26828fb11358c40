// These play in real time, from nginx into a PulseAudio null sink. MELVIX_BENCH_SECONDS sets for how long.
#include "RealTime.h"
#include "peers/Nginx.h"
#include "platform/media/Video.h"

namespace melvix {
namespace {

using namespace test;

// Plays the recording "sample" as soon as it is made. The members' initialisers run before the
// constructor's body in the order they are declared, so connection must stay above stream, which
// is made from it.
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

// The recording is longer than the played time by two warm-ups. The static keeps the first result,
// so ffmpeg encodes once and both CPU benchmarks play the same bytes.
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
    // With -re ffmpeg reads at the recording's own pace, so its share is that of decoding in real
    // time, and the null output drops what it decoded.
    const auto ffmpeg = startFfmpeg("-re -analyzeduration 500000 -i " + nginx.recordingsUrl() + "/sample -f null -");
    reportProcessorShare(state, ffmpeg->process().processId());
    if (!ffmpeg->running()) state.SkipWithError("ffmpeg ended early");
}

void streamClock(benchmark::State& state) {
    PulseAudio& pulse = pulseAudio();
    const Nginx nginx;
    nginx.putRecording("sample", clickRecording(playedSeconds() + 2));
    ClickListener listener;
    (void)pulse.listenFor(1);

    const Playing playing(nginx);
    for ([[maybe_unused]] auto once : state) {
        // The condition also does the work: each poll hands the listener what was heard together
        // with the stream's time. The extra half second leaves room for the last click.
        const auto done = [&] {
            listener.listen(pulse.heard(), playing.stream->time());
            return playing.stream->time() > playedSeconds() + 0.5;
        };
        EventLoop::runUntil(done, int(playedSeconds() * 2000));
    }

    // A click for every second shows that no error hides as a whole second.
    const std::span errors(listener.errorsMs);
    // A lastSecond of 10 with 9 errors means that a click went missing. At least three errors keep
    // the thirds below from being empty.
    if (errors.size() < 3 || std::ssize(errors) != listener.lastSecond) return state.SkipWithError("clicks were lost");
    const size_t third = errors.size() / 3;
    state.counters["median_ms"] = medianOf(errors);
    state.counters["least_ms"] = std::ranges::min(errors);
    state.counters["most_ms"] = std::ranges::max(errors);
    state.counters["off_by_over_45ms"] =
        double(std::ranges::count_if(errors, [](double ms) { return std::abs(ms) > 45; }));
    // A constant offset cancels out here. With 10 errors a third is 3, so this is the median of
    // the last three less that of the first three.
    state.counters["drift_ms"] = medianOf(errors.last(third)) - medianOf(errors.first(third));
}

BENCHMARK(streamCpu)->Name("StreamCpu/PlayedToSpeakers")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(streamCpuOfFfmpeg)->Name("StreamCpu/BaselineFfmpegDecodes")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(streamClock)->Name("StreamClock/AheadOfTheSink")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace melvix
