/*
 * Gathers spoken sentences as 16-bit mono samples and has ffmpeg encode the tracks. A moment in a
 * track is simply a position in its samples, so silence is made by growing the vector. The
 * espeak-ng engine and its chosen voice are shared by all tracks, so speaking belongs on one
 * thread.
 */
#include "author/Speech.h"

#include <espeak-ng/speak_lib.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "author/Files.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::author {
namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr int WORDS_PER_MINUTE = 165;
/// The plain Mandarin voice looks its syllables up as English words.
constexpr auto MANDARIN = "cmn-latn-pinyin";
constexpr auto ENGLISH = "en-us";

// The engine passes null samples when a synthesis ends, and a return value of 0 tells it to go on.
int collect(short* samples, int count, espeak_EVENT* events) {
    auto& track = *static_cast<std::vector<int16_t>*>(events->user_data);
    if (samples) track.insert(track.end(), samples, samples + count);
    return 0;
}

void speak(const QString& text, const char* voice, std::vector<int16_t>& track) {
    static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    static QByteArray chosen;
    // A failed start gives a rate of -1 and is caught here too. The voice is set only when it
    // differs from the last one.
    if (rate != SAMPLE_RATE || (std::exchange(chosen, voice) != voice && espeak_SetVoiceByName(voice) != EE_OK)) {
        throw Error(QString("espeak-ng has no voice ") + voice);
    }
    espeak_SetSynthCallback(collect);
    espeak_SetParameter(espeakRATE, WORDS_PER_MINUTE, 0);
    const QByteArray utf8 = text.toUtf8();
    // The size includes the closing zero. In synchronous mode the samples are in the track when
    // this returns.
    espeak_Synth(utf8.constData(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &track);
}

}  // namespace

void Speech::say(const QString& sentence, int startMs) {
    // "我们学ABC, 再见" is split into "我们学", "ABC, " and "再见". Digits outside a Latin run go to the
    // Mandarin voice.
    static const QRegularExpression runs("([A-Za-z][A-Za-z ,.!?']*)|[^A-Za-z]+");
    padTo(startMs);
    for (const auto& run : runs.globalMatch(sentence)) {
        speak(run.captured(), run.hasCaptured(1) ? ENGLISH : MANDARIN, _samples);
    }
}

void Speech::padTo(int milliseconds) {
    // Never shortens the track. The cast comes before the product, which would overflow an int
    // after some 97 seconds.
    _samples.resize(std::max(_samples.size(), size_t(milliseconds) * SAMPLE_RATE / 1000));
}

int Speech::lengthMs() const {
    return int(_samples.size() * 1000 / SAMPLE_RATE);
}

void Speech::saveAll(const QMap<QString, Speech>& tracks) {
    // One run for all, as starting ffmpeg costs more than encoding a track.
    const QTemporaryDir folder;
    QStringList inputs{"-nostdin", "-v", "error", "-y"}, outputs;
    int index = 0;
    for (const auto& [path, track] : tracks.asKeyValueRange()) {
        const QString raw = folder.filePath(QString::number(index));
        write(raw, {reinterpret_cast<const char*>(track._samples.data()), std::ssize(track._samples) * 2});
        write(path, {});  // makes its folder
        inputs << "-f"
               << "s16le"
               << "-ar" << QString::number(SAMPLE_RATE) << "-i" << raw;
        // The number picks the input added in the same round. The path is appended after the
        // split, so spaces in it do no harm.
        outputs << QString("-map %1 -c:a libmp3lame -b:a 32k -compression_level 9").arg(index++).split(' ') << path;
    }
    // Without inputs ffmpeg would fail.
    if (index > 0) run("ffmpeg", inputs + outputs);
}

}  // namespace melvix::author
