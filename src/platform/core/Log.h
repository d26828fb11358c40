#pragma once

#include <QString>

#include "platform/core/Basics.h"

namespace melvix::platform {

enum class LogLevel { Debug, Warning };

/// Writes "[source] text" for developers. It reaches standard error only while MELVIX_DEBUG is set. Bad input from
/// outside belongs here. Never give it a password or a digest of one.
void debugLog(const char* source, const QString& text);

/// The same for a fault of the program itself. It is always shown, and fails a test that does not expect it.
void logWarning(const char* source, const QString& text);

/// A URL as it may be logged: without user information, query and fragment.
QString loggable(const QString& url);

using LogSink = std::function<void(LogLevel, const QString& line)>;

/// Sends all lines to `sink` in place of standard error, and returns the sink before. Workers may log too; lines
/// arrive one at a time.
LogSink setLogSink(LogSink sink);

}  // namespace melvix::platform
