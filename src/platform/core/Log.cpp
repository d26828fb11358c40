/*
 * Builds each log line and passes it to the installed sink or, without one, to standard error. One
 * lock covers both the sink and the writing, so a sink is not replaced by another thread in
 * mid-line.
 */
#include "platform/core/Log.h"

#include <QRegularExpression>

#include <cstdio>
#include <mutex>
#include <utility>

namespace melvix::platform {
namespace {

struct LogState {
    // Recursive because a sink that logs takes the lock again on the same thread, where a plain
    // mutex would deadlock.
    std::recursive_mutex mutex;
    LogSink sink;
    bool showsDebug = qEnvironmentVariableIsSet("MELVIX_DEBUG");
};

LogState& state() {
    // Not destroyed, so destructors that run at process exit can still log.
    static auto& instance = *new LogState;
    return instance;
}

void write(LogLevel level, const char* source, const QString& text) {
    const QString line = '[' + QString::fromUtf8(source) + "] " + text;
    const std::scoped_lock lock(state().mutex);
    if (state().sink) {
        state().sink(level, line);
    } else if (level == LogLevel::Warning || state().showsDebug) {
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    }
}

}  // namespace

void debugLog(const char* source, const QString& text) {
    write(LogLevel::Debug, source, text);
}

void logWarning(const char* source, const QString& text) {
    write(LogLevel::Warning, source, text);
}

QString loggable(const QString& url) {
    static const QRegularExpression secrets("[?#].*|(?<=://)[^/?#]*@", QRegularExpression::DotMatchesEverythingOption);
    return QString(url).remove(secrets);
}

LogSink setLogSink(LogSink sink) {
    const std::scoped_lock lock(state().mutex);
    return std::exchange(state().sink, std::move(sink));
}

}  // namespace melvix::platform
