/*
 * Runs the ffmpeg program to make test media and to decode media back into samples, and measures
 * those samples. The input helpers return argument text that callers join with codec options, and
 * `ffmpegOutput` adds the output path, waits and reads the file.
 */
#include "peers/Ffmpeg.h"

#include <numeric>

#include "support/Paths.h"

namespace melvix::test {

std::unique_ptr<ChildProcess> startFfmpeg(const QString& arguments) {
    // Without `-nostdin` and `-y`, ffmpeg could read the console or stop to ask before overwriting
    // a file.
    return std::make_unique<ChildProcess>("ffmpeg", QProcess::splitCommand("-nostdin -v error -y " + arguments));
}

QByteArray ffmpegOutput(const QString& arguments, const QString& extension) {
    static int count = 0;
    const QString path = scratchPath(QString("ffmpeg-%1.%2").arg(++count).arg(extension));
    // The quotes keep a path with blanks together when the text is split.
    const auto ffmpeg = startFfmpeg(arguments + " \"" + path + '"');
    if (ffmpeg->waitForExit() != 0) throw std::runtime_error("ffmpeg failed: " + ffmpeg->output().toStdString());
    return fileBytes(path);
}

QString toneInput(double seconds, int hertz) {
    return QString(" -f lavfi -i sine=%1:d=%2,volume=4 ").arg(hertz).arg(seconds);
}

QString coloursInput(double seconds, const QString& size) {
    return QString(
               " -f lavfi -i color=red:s=%1:r=10:d=%2,drawbox=c=lime:t=fill:enable='gte(t,2)',"
               "drawbox=c=blue:t=fill:enable='gte(t,4)' ")
        .arg(size)
        .arg(seconds);
}

QByteArray sampleRecording(double seconds) {
    const QString codecs = "-c:a libmp3lame -c:v flv -g 10 -flvflags add_keyframe_index";
    return ffmpegOutput(toneInput(seconds) + coloursInput(seconds) + codecs, "flv");
}

std::vector<int16_t> decodedSound(const QString& input) {
    return samplesOf(ffmpegOutput(input + QString(" -vn -ac 1 -ar %1 -f s16le").arg(SAMPLE_RATE), "raw"));
}

std::vector<int16_t> samplesOf(const QByteArray& raw) {
    const auto* first = reinterpret_cast<const int16_t*>(raw.constData());
    // An odd last byte is dropped: 7 bytes give 3 samples.
    return {first, first + raw.size() / 2};
}

double pitchOf(std::span<const int16_t> samples) {
    constexpr int threshold = 500;
    constexpr size_t periodsMeasured = 10;
    std::vector<size_t> rises;
    bool low = false;
    for (size_t index = 0; index < samples.size(); ++index) {
        // A rise counts only after the wave was below -500, so noise around zero adds none. The
        // test must come before `low` is updated.
        if (low && samples[index] > threshold) rises.push_back(index);
        if (std::abs(samples[index]) > threshold) low = samples[index] < 0;
    }

    std::vector<size_t> spans;
    for (size_t index = periodsMeasured; index < rises.size(); ++index) {
        spans.push_back(rises[index] - rises[index - periodsMeasured]);
    }
    std::ranges::sort(spans);
    // The median ignores the few spans stretched by a silence. For 440 Hz, ten periods take about
    // 1002 samples, and 441000 / 1002 gives 440.1. Fewer than eleven rises give 0.
    return spans.empty() ? 0 : double(SAMPLE_RATE * periodsMeasured) / double(spans[spans.size() / 2]);
}

double loudnessOf(std::span<const int16_t> samples) {
    // The start value 0.0 makes the sum a double; an integer sum would soon overflow.
    const double energy = std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
    return samples.empty() ? 0 : std::sqrt(energy / double(samples.size())) / INT16_MAX;
}

}  // namespace melvix::test
