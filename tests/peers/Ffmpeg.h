#pragma once

#include <span>
#include <vector>

#include "support/ChildProcess.h"

/// The `ffmpeg` program, as a maker and a judge of media. Arguments are one text, split at blanks.
namespace melvix::test {

std::unique_ptr<ChildProcess> startFfmpeg(const QString& arguments);
/// Runs it to its end with a file of that extension as output, and gives the file. Throws when it fails.
QByteArray ffmpegOutput(const QString& arguments, const QString& extension);

/// Inputs: a tone; and a picture that is red until second 2, green until second 4, and then blue.
QString toneInput(double seconds, int hertz = 440);
QString coloursInput(double seconds, const QString& size = "160x120");

/// An FLV file with a 440 Hz tone in MP3 and `coloursInput` in H.263, a key frame each second, and their index.
QByteArray sampleRecording(double seconds);

/// The sound of a file or stream as mono samples at `SAMPLE_RATE`; `input` ends in "-i SOURCE".
inline constexpr int SAMPLE_RATE = 44100;
std::vector<int16_t> decodedSound(const QString& input);
std::vector<int16_t> samplesOf(const QByteArray& raw);

/// The frequency of a tone, in hertz; 0 for silence. Silent stretches do not count.
double pitchOf(std::span<const int16_t> samples);
/// The root mean square, from 0 to 1.
double loudnessOf(std::span<const int16_t> samples);

}  // namespace melvix::test
