#include "peers/PulseAudio.h"

#include <QFile>

#include "support/Test.h"

namespace melvix::test {
namespace {

// Without rewinds, a sink's monitor gives exactly what was played, and when.
constexpr auto SCRIPT = R"(
load-module module-null-sink sink_name=speakers rate=44100 norewinds=1
load-module module-null-sink sink_name=room rate=44100 norewinds=1
load-module module-remap-source master=room.monitor source_name=microphone
set-default-sink speakers
set-default-source microphone
load-module module-native-protocol-unix auth-anonymous=1 socket=%1
)";

std::unique_ptr<ChildProcess> start(const QString& program, const QString& arguments) {
    const QString folder = scratchPath("pulse");
    return std::make_unique<ChildProcess>(program, QProcess::splitCommand(arguments),
                                          ChildProcess::Environment{{"HOME", folder}, {"PULSE_RUNTIME_PATH", folder}});
}

}  // namespace

PulseAudio::PulseAudio() {
    const QString socket = scratchPath("pulse/socket");
    const QString script = scratchPath("pulse/script.pa");
    putFile(script, QString(SCRIPT).arg(socket).toUtf8());
    _server = start("pulseaudio",
                    "-n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes "
                    "--realtime=no --high-priority=no -F \"" +
                        script + '"');
    if (!waitUntil([&] { return QFile::exists(socket) || !_server->running(); }) || !_server->running()) {
        throw std::runtime_error("PulseAudio does not start: " + _server->output().toStdString());
    }

    qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());
}

const std::vector<int16_t>& PulseAudio::heard() {
    // The recorder's latency sets the sink's: the sink renders blocks that long and hands each to its monitor at once,
    // a block before it counts it played. Blocks of 10 ms had what is heard come 10 ms early.
    const QString arguments = "-d speakers.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=2";
    if (!_recorder) _recorder = start("parec", arguments);
    QProcess& recorder = _recorder->process();
    const auto samples = samplesOf(recorder.read(recorder.bytesAvailable() / 2 * 2));
    _heard.insert(_heard.end(), samples.begin(), samples.end());
    return _heard;
}

std::span<const int16_t> PulseAudio::lastHeard(double seconds) {
    const std::span all(heard());
    return all.last(std::min(all.size(), size_t(seconds * SAMPLE_RATE)));
}

bool PulseAudio::listenFor(double seconds) {
    const size_t wanted = heard().size() + size_t(seconds * SAMPLE_RATE);
    return waitUntil([&] { return heard().size() >= wanted; });
}

void PulseAudio::soundInRoom(int hertz) {
    constexpr int seconds = 120;
    const QString file = scratchPath("pulse/tone.wav");
    putFile(file, ffmpegOutput(toneInput(seconds, hertz), "wav"));
    _player = start("paplay", "-d room \"" + file + '"');
}

}  // namespace melvix::test
