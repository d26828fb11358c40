/*
 * Builds an ffmpeg command line, runs it and reads the progress from what the program writes to
 * its standard error. ffmpeg applies options to the file named after them, so the source is set
 * first, then the options, and the target last. `onErrorData` keeps the length and position for
 * `schedule`, and `onExit` clears them.
 */
#include "player/transcoder/Convert2FLV.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/io/Urls.h"

namespace melvix::player {
namespace {

/// Reads seconds, with or without minutes and hours in front. What is no such time leaves `seconds` alone.
void readTime(const QRegularExpression& pattern, const QString& report, double& seconds) {
    const auto match = pattern.match(report);
    if (!match.hasMatch()) return;
    double sum = 0;
    // For "00:01:30.50" the sum is 0, then 1, then 1 * 60 + 30.5 = 90.5 seconds. A time with a
    // minus sign counts as 0.
    for (const QString& part : match.captured().split(':')) sum = sum * 60 + toNumber(part);
    if (std::isfinite(sum)) seconds = match.captured().contains('-') ? 0 : sum;
}

}  // namespace

Convert2FLV::Convert2FLV() {
    const auto log = [](TextEvent& event) { debugLog("Convert2FLV", event.text); };
    _process->on(NativeProcess::STANDARD_OUTPUT_DATA, this, log);
    _process->on(ErrorEvent::IO_ERROR, this, log);
    _process->on(NativeProcess::STANDARD_ERROR_DATA, this, &Convert2FLV::onErrorData);
    _process->on(NativeProcess::EXIT, this, &Convert2FLV::onExit);
}

/// With a slash in front, a name can be neither an option nor a protocol.
QString Convert2FLV::asFile(const QString& path) {
    // Qt counts a resource path, which begins with ':', as absolute, hence the second test. A
    // relative "-y.flv" becomes "./-y.flv".
    return QDir::isAbsolutePath(path) && !path.startsWith(':') ? path : "./" + path;
}

void Convert2FLV::setParams(const QStringList& args) {
    for (qsizetype index = 0; index < args.size(); index += 2) {
        if (!_arguments.contains(args[index])) _arguments.append(args[index]);
        const QString value = args.value(index + 1);
        if (value.isEmpty()) continue;
        // The value stands right behind its option: "-s" set to "640x480" and then to "320x240"
        // leaves one "-s" with the latter. A lone argument, such as "-y" or the target, never gets
        // here.
        const qsizetype place = _arguments.indexOf(args[index]) + 1;
        place < _arguments.size() ? _arguments.replace(place, value) : _arguments.append(value);
    }
}

void Convert2FLV::setAutoparams() {
    setPixels("640x480");
    setFrame("15");
    setForm("flv");
    setCompressBit("128k");
    setSoundChanle("1");
    setSoundStyle("22050");
    setSoundBit("32k");
    setOverride();
}

void Convert2FLV::presetSample() {
    setExecutable(installedRoot() + "/convertFLV/ffmpeg.exe");
    setSource(installedRoot() + "/temp0.mp4");
    setAutoparams();
    setPixels("320x240");
    setTarget(installedRoot() + "/test0.flv");
}

Result<> Convert2FLV::start() {
    return _process ? _process->start(_executable, _arguments) : Failure{"the converter has been disposed"};
}

double Convert2FLV::schedule() const {
    return _duration > 0 ? std::round(_time / _duration * 100) / 100 : 0;
}

void Convert2FLV::onErrorData(TextEvent& event) {
    static const QRegularExpression duration("(?<=Duration:).*?(?=, star)"), time("(?<=time=).*?(?= bitrate)");
    // ffmpeg writes the line with the duration in several pieces, which may arrive apart.
    constexpr qsizetype CARRIED_CHARACTERS = 64;
    const QString text = _unfinishedLine + event.text;
    _unfinishedLine = text.section('\n', -1).right(CARRIED_CHARACTERS);
    readTime(duration, text, _duration);
    // Read from the new piece alone: the carried text may hold an earlier time, and the first
    // match would win.
    readTime(time, event.text, _time);
    dispatch(Event::CHANGE);
}

void Convert2FLV::onExit() {
    // Cleared before the event, so a listener has to ask `succeeded`, not `schedule`, how it went.
    _duration = _time = 0;
    dispatch(Event::COMPLETE);
}

void Convert2FLV::dispose() {
    // Cancelled first, so that the end of the killed program is not reported.
    cancelCallbacks();
    _arguments.clear();
    if (const auto process = std::exchange(_process, nullptr)) process->exit(true);
}

}  // namespace melvix::player
