#pragma once

// What every test file needs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDebug>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "platform/core/ManualClock.h"
#include "support/Paths.h"

#define MELVIX_PRINT_THROUGH_QDEBUG(Type)                          \
    inline void PrintTo(const Type& value, std::ostream* stream) { \
        *stream << QDebug::toString(value).toStdString();          \
    }
MELVIX_PRINT_THROUGH_QDEBUG(QString)
MELVIX_PRINT_THROUGH_QDEBUG(QByteArray)
MELVIX_PRINT_THROUGH_QDEBUG(QVariant)
MELVIX_PRINT_THROUGH_QDEBUG(QPointF)
MELVIX_PRINT_THROUGH_QDEBUG(QSizeF)
MELVIX_PRINT_THROUGH_QDEBUG(QSize)
MELVIX_PRINT_THROUGH_QDEBUG(QRectF)
MELVIX_PRINT_THROUGH_QDEBUG(QRect)

namespace melvix::test {

/// For tests against real sockets, devices and processes. The deadline is generous because machines are busy.
[[nodiscard]] inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 30'000) {
    return EventLoop::runUntil(condition, timeoutMs);
}

/// Collects the log while it exists. Warnings are then expected, and do not fail the test.
class LogCapture {
public:
    LogCapture() : _before(setLogSink([this](LogLevel, const QString& line) { lines << line; })) {}
    LogCapture(const LogCapture&) = delete;
    ~LogCapture() { setLogSink(_before); }

    bool contains(const QString& text) const { return lines.join('\n').contains(text); }

    QStringList lines;

private:
    LogSink _before;
};

}  // namespace melvix::test
