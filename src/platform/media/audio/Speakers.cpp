#include "platform/media/audio/Speakers.h"

#include <QAudioSink>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include "platform/media/audio/Devices.h"

namespace melvix::platform {
namespace {

constexpr double BUFFER_SECONDS = 0.15;
constexpr int FEED_MS = 20;
/// How long the sound is taken to have gone on since the device last said so.
constexpr double MAX_GUESS_SECONDS = 0.1;

}  // namespace

bool Speakers::exist() {
    prepareDevices();
    return !QMediaDevices::defaultAudioOutput().isNull();
}

Speakers::Speakers(Render render)
    : _render(std::move(render)),
      _thread(QThread::create([this, device = QMediaDevices::defaultAudioOutput()] { run(device); })) {
    _thread->start();
}

Speakers::~Speakers() {
    _thread->quit();
    _thread->wait();
}

void Speakers::run(const QAudioDevice& device) {
    QAudioSink sink(device, deviceFormat(2));
    sink.setBufferSize(framesOf(BUFFER_SECONDS) * qsizetype(sizeof(StereoFrame)));
    QIODevice* input = sink.start();
    if (!input) return;

    QByteArray unwritten;
    std::vector<StereoFrame> frames;
    const auto feed = [&] {
        if (sink.state() == QAudio::StoppedState) return;
        notePlayed(framesOf(double(sink.processedUSecs()) / 1e6));
        frames.resize(size_t(std::max<qsizetype>(0, sink.bytesFree() - unwritten.size())) / sizeof(StereoFrame));
        _render(frames);
        unwritten.append(reinterpret_cast<const char*>(frames.data()), qsizetype(std::span(frames).size_bytes()));
        if (!unwritten.isEmpty()) unwritten.remove(0, std::max<qint64>(0, input->write(unwritten)));
    };
    QTimer timer;
    timer.callOnTimeout(feed);
    timer.start(FEED_MS);
    feed();
    QEventLoop().exec();
    sink.reset();
}

void Speakers::notePlayed(int64_t frames) {
    const std::scoped_lock held(_mutex);
    if (frames <= _played) return;
    _played = frames;
    _playedAt = SteadyClock::now();
}

int64_t Speakers::played() const {
    const std::scoped_lock held(_mutex);
    if (_played == 0) return 0;
    const std::chrono::duration<double> since = SteadyClock::now() - _playedAt;
    return _played + framesOf(std::min(since.count(), MAX_GUESS_SECONDS));
}

}  // namespace melvix::platform
