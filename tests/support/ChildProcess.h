#pragma once

#include <QMap>
#include <QProcess>
#include <QRegularExpression>

namespace melvix::test {

/// A program that a test starts, and that is ended with this object or, at the latest, with the test's process.
class ChildProcess {
public:
    using Environment = QMap<QString, QString>;

    /// Throws when the program cannot be started. `environment` is laid over the test's own.
    ChildProcess(const QString& program, const QStringList& arguments, const Environment& environment = {});
    ~ChildProcess();

    /// Standard output and error so far, merged.
    QString output();
    /// Waits, handling events, until the output matches; the match is empty when it never does.
    QRegularExpressionMatch waitForOutput(const QString& pattern, int timeoutMs = 30'000);
    /// Waits, handling events. Gives the exit code, or -1 after a crash or the time-out.
    int waitForExit(int timeoutMs = 60'000);

    bool running() const { return _process.state() != QProcess::NotRunning; }
    QProcess& process() { return _process; }

private:
    QProcess _process;
    QByteArray _output;
};

}  // namespace melvix::test
